#pragma once
// What a class publishes, by name: its factory, its properties, and for a
// form class its fields and handler methods. The form reader works only
// through these tables.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Events.h"

class TPersistent;
class TComponent;

// A value read from a form stream.
struct TIdent {
    std::string Name;
    bool operator==(const TIdent&) const = default;
};
using TIdentSet = std::vector<std::string>;
using TMethodPointer = std::variant<TNotifyEvent, TMouseEvent>;
using TPropValue =
    std::variant<std::int64_t, bool, std::string, TIdent, TIdentSet, TMethodPointer>;

struct TPropInfo {
    std::string Name;
    bool IsEvent = false;  // its stream value names a published method of the root
    // Throws a std::invalid_argument naming what it expected when the value does not fit.
    std::function<void(TPersistent&, const TPropValue&)> Write;
};

struct TFieldInfo {
    std::string Name;
    std::function<void(TComponent& root, TComponent& value)> Set;
    // Clears the field if it points to this component, which is going away.
    std::function<void(TComponent& root, const TComponent& gone)> Forget;
};

struct TMethodInfo {
    std::string Name;
    std::function<TMethodPointer(TComponent& root)> Bind;
};

struct TClassInfo {
    std::string Name{};
    const TClassInfo* Parent = nullptr;
    std::function<TComponent*(TComponent* owner)> Construct{};  // empty: not created by name
    std::vector<TPropInfo> Properties{};
    std::vector<TFieldInfo> Fields{};
    std::vector<TMethodInfo> Methods{};

    // These look along the chain of parent classes.
    const TPropInfo* FindProperty(const std::string& name) const;
    const TFieldInfo* FindField(const std::string& name) const;
    const TMethodInfo* FindMethod(const std::string& name) const;
};

// The component classes a form stream may name, by name: the library's own
// controls, and any class registered. Null for a name nobody registered.
const TClassInfo* FindClass(const std::string& name);
// Makes a class known to FindClass; a class of the same name is replaced.
void RegisterComponentClass(const TClassInfo& cls);
