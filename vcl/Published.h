/*
 * Turns member pointers of a class into table entries of plain data, and back again when an entry
 * is used. A builder such as IntProperty stores the setter as a TAnyMethod beside a writer made
 * for the same class and value type. TPropInfo::Write later calls that writer, which checks the
 * value, restores the setter's type and calls it; fields and handlers go the same way through
 * SetField, ForgetField and the Bind functions. No entry records the original type, so builder and
 * function must agree on it.
 */
#pragma once
// Helpers that build the entries of a class table from member pointers, so
// that each class lists what it publishes in one place.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Graphics.h"
#include "TypInfo.h"

[[noreturn]] void InvalidPropertyValue(const std::string& expected);

// Takes exactly the alternative T: an integer 1 is refused where a bool is wanted. The reference
// points into value and lasts no longer than it.
template <class T>
const T& ValueAs(const TPropValue& value, const char* expected)
{
    if (const T* v = std::get_if<T>(&value)) return *v;
    InvalidPropertyValue(expected);
}

// A member pointer kept in a table as the common type, and given back as
// its own: the same bits either way.
template <class To, class From>
To SameBits(const From& from)
{
    // The size of a member pointer can depend on its class and the compiler; one that differs from
    // the common type must not compile, as bytes would be lost.
    static_assert(sizeof(To) == sizeof(From));
    To to{};
    std::memcpy(&to, &from, sizeof to);
    return to;
}

template <class Member>
TAnyMethod AnyMethod(Member member)
{
    return SameBits<TAnyMethod>(member);
}

// Nothing checks Member here: it must be the very type AnyMethod was given, or calling the result
// is undefined.
template <class Member>
Member Own(TAnyMethod member)
{
    return SameBits<Member>(member);
}

// Each writer below is one function for each class and kind of property:
// it calls the entry's setter with the value, once it fits.
template <class C>
void WriteInt(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    (static_cast<C&>(obj).*Own<void (C::*)(int)>(self.Setter))(
        static_cast<int>(ValueAs<std::int64_t>(v, "an integer")));
}

// C is deduced from the pointer, so for an inherited setter it is the base class that declares it,
// and the writer casts to that base.
template <class C>
TPropInfo IntProperty(std::string name, void (C::*set)(int))
{
    return {std::move(name), false, &WriteInt<C>, AnyMethod(set)};
}

template <class C>
void WriteBool(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    (static_cast<C&>(obj).*Own<void (C::*)(bool)>(self.Setter))(ValueAs<bool>(v, "True or False"));
}

template <class C>
TPropInfo BoolProperty(std::string name, void (C::*set)(bool))
{
    return {std::move(name), false, &WriteBool<C>, AnyMethod(set)};
}

template <class C>
void WriteString(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    (static_cast<C&>(obj).*Own<void (C::*)(const std::string&)>(self.Setter))(ValueAs<std::string>(v, "a string"));
}

template <class C>
TPropInfo StringProperty(std::string name, void (C::*set)(const std::string&))
{
    return {std::move(name), false, &WriteString<C>, AnyMethod(set)};
}

// The identifiers of an enumeration or a set, each with its value. A table
// keeps a pointer to them: they live as long as the program.
template <class E>
using TIdentNames = std::vector<std::pair<std::string, E>>;

// The value an entry's identifiers give IDENT, or none.
template <class E>
const E* FindIdent(const TPropInfo& self, const std::string& ident)
{
    // The first match wins, and case counts. The pointer returned leads into the table itself.
    for (const auto& [n, e] : *static_cast<const TIdentNames<E>*>(self.Names))
        if (n == ident) return &e;
    return nullptr;
}

template <class C, class E>
void WriteEnum(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    const std::string& ident = ValueAs<TIdent>(v, "an identifier").Name;
    const E* value = FindIdent<E>(self, ident);
    // Refused before the setter runs, so a bad name leaves the object as it was.
    if (!value) InvalidPropertyValue("one of its identifiers, not " + ident);
    (static_cast<C&>(obj).*Own<void (C::*)(E)>(self.Setter))(*value);
}

template <class C, class E>
TPropInfo EnumProperty(std::string name, void (C::*set)(E), const TIdentNames<E>& names)
{
    return {std::move(name), false, &WriteEnum<C, E>, AnyMethod(set), &names};
}
// A temporary list picks this deleted overload and fails to compile; the entry would otherwise
// point to a list already gone.
template <class C, class E>
TPropInfo EnumProperty(std::string name, void (C::*set)(E), const TIdentNames<E>&& names) = delete;

template <class C, class Flags>
void WriteFlagSet(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    // Starts from no flags, so an empty set clears them all. Flags of 1 and 4 give 5, and a
    // repeated name changes nothing.
    Flags flags{};
    for (const std::string& ident : ValueAs<TIdentSet>(v, "a set")) {
        const Flags* flag = FindIdent<Flags>(self, ident);
        if (!flag) InvalidPropertyValue("a set of its flags, not " + ident);
        flags = static_cast<Flags>(flags | *flag);
    }
    (static_cast<C&>(obj).*Own<void (C::*)(Flags)>(self.Setter))(flags);
}

template <class C, class Flags>
TPropInfo FlagSetProperty(std::string name, void (C::*set)(Flags), const TIdentNames<Flags>& names)
{
    return {std::move(name), false, &WriteFlagSet<C, Flags>, AnyMethod(set), &names};
}
template <class C, class Flags>
TPropInfo FlagSetProperty(std::string name, void (C::*set)(Flags), const TIdentNames<Flags>&& names) = delete;

template <class C>
void WriteColor(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    const auto set = Own<void (C::*)(TColor)>(self.Setter);
    // A number is the colour's own bits: -16777208 is 0xFF000008, which is clWindowText. Anything
    // else must be an identifier.
    if (const auto* number = std::get_if<std::int64_t>(&v)) return (static_cast<C&>(obj).*set)(static_cast<TColor>(*number));
    const auto color = IdentToColor(ValueAs<TIdent>(v, "a colour").Name);
    if (!color) InvalidPropertyValue("a colour name");
    (static_cast<C&>(obj).*set)(*color);
}

// Where TColor and int are one type, IntProperty would accept the same setter but refuse colour
// names.
template <class C>
TPropInfo ColorProperty(std::string name, void (C::*set)(TColor))
{
    return {std::move(name), false, &WriteColor<C>, AnyMethod(set)};
}

template <class C>
void WriteCharset(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    const auto set = Own<void (C::*)(int)>(self.Setter);
    if (const auto* number = std::get_if<std::int64_t>(&v)) return (static_cast<C&>(obj).*set)(static_cast<int>(*number));
    const std::string& ident = ValueAs<TIdent>(v, "a character set").Name;
    // Only these two names are known; another character set has to be given as a number.
    if (ident == "ANSI_CHARSET") return (static_cast<C&>(obj).*set)(ANSI_CHARSET);
    if (ident == "DEFAULT_CHARSET") return (static_cast<C&>(obj).*set)(DEFAULT_CHARSET);
    InvalidPropertyValue("a character set");
}

template <class C>
TPropInfo CharsetProperty(std::string name, void (C::*set)(int))
{
    return {std::move(name), false, &WriteCharset<C>, AnyMethod(set)};
}

// A reference to another component of the same owner, by name; that one
// must have been read already.
template <class C, class T>
void WriteComponent(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    const std::string& ident = ValueAs<TIdent>(v, "a component name").Name;
    auto& owned = static_cast<C&>(obj);
    TComponent* found = owned.Owner() ? owned.Owner()->FindComponent(ident) : nullptr;
    // A missing owner, an unknown name and a component of the wrong class all leave typed null,
    // and so end in the same error.
    T* typed = dynamic_cast<T*>(found);
    if (!typed) InvalidPropertyValue("a " + T::StaticClass().Name + " of the form, not " + ident);
    (owned.*Own<void (C::*)(T*)>(self.Setter))(typed);
}

template <class C, class T>
TPropInfo ComponentProperty(std::string name, void (C::*set)(T*))
{
    return {std::move(name), false, &WriteComponent<C, T>, AnyMethod(set)};
}

template <class C, class Event>
void WriteEvent(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    const auto& method = ValueAs<TMethodPointer>(v, "a handler");
    // The handler must also be of this event's type: a TNotifyEvent cannot land in a TMouseEvent
    // property.
    const Event* event = std::get_if<Event>(&method);
    if (!event) InvalidPropertyValue("a handler of another event type");
    (static_cast<C&>(obj).*Own<void (C::*)(Event)>(self.Setter))(*event);
}

template <class C, class Event>
TPropInfo EventProperty(std::string name, void (C::*set)(Event))
{
    return {std::move(name), true, &WriteEvent<C, Event>, AnyMethod(set)};
}

// "Font.Height" and the like: the entries of a sub-object under a prefix,
// each writing the sub-object's own entry on what the getter gives.
template <class C, class Sub>
void WriteNested(const TPropInfo& self, TPersistent& obj, const TPropValue& v)
{
    // Setter holds a getter here. It returns a reference, so the nested setter changes the
    // object's own part and not a copy.
    self.Nested->Write((static_cast<C&>(obj).*Own<Sub& (C::*)()>(self.Setter))(), v);
}

template <class C, class Sub>
std::vector<TPropInfo> NestedProperties(const std::string& prefix, Sub& (C::*get)())
{
    std::vector<TPropInfo> nested;
    // Each new entry points at p inside Sub's table, which must therefore stay in place and
    // unchanged. Only Sub's own list is read, not its parents'.
    for (const TPropInfo& p : Sub::StaticClass().Properties)
        nested.push_back({prefix + "." + p.Name, false, &WriteNested<C, Sub>, AnyMethod(get), nullptr, &p});
    return nested;
}

// Keeps the order of the arguments and drops no duplicates.
template <class... Lists>
std::vector<TPropInfo> Join(std::vector<TPropInfo> first, Lists... rest)
{
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

template <class C, class T>
void SetField(const TFieldInfo& self, TComponent& root, TComponent& value)
{
    // Checked before the store, so a component of another class never reaches the field. The root
    // is not checked: it must be a C.
    T* typed = dynamic_cast<T*>(&value);
    if (!typed)
        throw EReadError("Field " + value.Name() + " is of class " + T::StaticClass().Name + ", not " +
                         value.ClassName());
    static_cast<C&>(root).*SameBits<T* C::*>(self.Field) = typed;
}

template <class C, class T>
void ForgetField(const TFieldInfo& self, TComponent& root, const TComponent& gone)
{
    T*& held = static_cast<C&>(root).*SameBits<T* C::*>(self.Field);
    // Compares addresses, so a field that already points to another component keeps it.
    if (held == &gone) held = nullptr;
}

template <class C, class T>
TFieldInfo PublishedField(std::string name, T* C::*field)
{
    return {std::move(name), &SetField<C, T>, &ForgetField<C, T>, SameBits<TAnyField>(field)};
}

template <class C>
TMethodPointer BindNotify(const TMethodInfo& self, TComponent& root)
{
    // The handler keeps a bare pointer to the root, so it must not be called once the root is
    // gone.
    C* owner = &static_cast<C&>(root);
    const auto method = Own<void (C::*)(TObject*)>(self.Method);
    return TNotifyEvent([owner, method](TObject* sender) { (owner->*method)(sender); });
}

template <class C>
TMethodInfo PublishedMethod(std::string name, void (C::*method)(TObject*))
{
    return {std::move(name), &BindNotify<C>, AnyMethod(method)};
}

template <class C>
TMethodPointer BindMouse(const TMethodInfo& self, TComponent& root)
{
    C* owner = &static_cast<C&>(root);
    const auto method = Own<void (C::*)(TObject*, TMouseButton, TShiftState, int, int)>(self.Method);
    return TMouseEvent([owner, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        (owner->*method)(s, b, sh, x, y);
    });
}

// The handler's parameter list selects this overload or the one above, and with it the event type
// that WriteEvent will accept.
template <class C>
TMethodInfo PublishedMethod(std::string name,
                            void (C::*method)(TObject*, TMouseButton, TShiftState, int, int))
{
    return {std::move(name), &BindMouse<C>, AnyMethod(method)};
}
