#pragma once
// What a class publishes, by name: its factory, its properties, and for a
// form class its fields and handler methods. The form reader works only
// through these tables.

#include <cstdint>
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

// The tables hold plain data: a setter, field or method of the class as a
// member pointer of a common type, and the plain function that turns it back
// into its own type and uses it (Published.h makes both). So building a
// table copies names and pointers, and no code of an entry runs until the
// reader uses it.
using TAnyMethod = void (TPersistent::*)();

struct TPropInfo {
    std::string Name;
    bool IsEvent = false;  // its stream value names a published method of the root
    void (*Writer)(const TPropInfo& self, TPersistent&, const TPropValue&) = nullptr;
    TAnyMethod Setter = nullptr;        // the class's setter; for a nested entry, its getter of the sub-object
    const void* Names = nullptr;        // an enumeration's or a set's identifiers
    const TPropInfo* Nested = nullptr;  // "Font.Height": the sub-object's own entry

    // Throws a std::invalid_argument naming what it expected when the value does not fit.
    void Write(TPersistent& object, const TPropValue& value) const { Writer(*this, object, value); }
};

using TAnyField = TComponent* TComponent::*;

struct TFieldInfo {
    std::string Name;
    void (*Setter)(const TFieldInfo& self, TComponent& root, TComponent& value) = nullptr;
    void (*Forgetter)(const TFieldInfo& self, TComponent& root, const TComponent& gone) = nullptr;
    TAnyField Field = nullptr;

    void Set(TComponent& root, TComponent& value) const { Setter(*this, root, value); }
    // Clears the field if it points to this component, which is going away.
    void Forget(TComponent& root, const TComponent& gone) const { Forgetter(*this, root, gone); }
};

struct TMethodInfo {
    std::string Name;
    TMethodPointer (*Binder)(const TMethodInfo& self, TComponent& root) = nullptr;
    TAnyMethod Method = nullptr;

    TMethodPointer Bind(TComponent& root) const { return Binder(*this, root); }
};

struct TClassInfo {
    std::string Name{};
    const TClassInfo* Parent = nullptr;
    TComponent* (*Construct)(TComponent* owner) = nullptr;  // none: not created by name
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
