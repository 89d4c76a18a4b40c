/*
 * Looks up class tables by name, in a map that starts with four built-in controls and grows as
 * further classes are registered.
 */
#include <map>

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TypInfo.h"

namespace {
// The library's controls that a form definition creates by class name.
std::map<std::string, const TClassInfo*>& Registry()
{
    static std::map<std::string, const TClassInfo*> registry = [] {
        std::map<std::string, const TClassInfo*> classes;
        for (const TClassInfo* cls :
             {&TShape::StaticClass(), &TRadioButton::StaticClass(), &TPanel::StaticClass(), &TLabel::StaticClass()})
            classes[cls->Name] = cls;
        return classes;
    }();
    return registry;
}
}  // namespace

const TClassInfo* FindClass(const std::string& name)
{
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

// Keeps only the address, so the table must outlive every lookup; a name registered twice gets the
// later table.
void RegisterComponentClass(const TClassInfo& cls) { Registry()[cls.Name] = &cls; }
