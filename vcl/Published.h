/*
 * Builds class table entries out of member pointers. A property helper returns a closure that
 * checks the kind of a variant value, casts the object to C and calls the setter; a wrong kind or
 * unknown name ends in InvalidPropertyValue. That cast is unchecked, so an entry may be applied
 * only to a C or a class derived from it. Fields and handler methods get similar entries, which
 * work on the root component.
 */
#pragma once
// Helpers that build the entries of a class table from member pointers, so
// that each class lists what it publishes in one place.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Graphics.h"
#include "TypInfo.h"

// Must leave by an exception: ValueAs has no return after it, and ComponentProperty would go on
// with a null pointer.
[[noreturn]] void InvalidPropertyValue(const std::string& expected);

template <class T>
const T& ValueAs(const TPropValue& value, const char* expected)
{
    // The result refers into the variant, so it is valid only as long as the value passed in.
    if (const T* v = std::get_if<T>(&value)) return *v;
    InvalidPropertyValue(expected);
}

template <class C>
TPropInfo IntProperty(std::string name, void (C::*set)(int))
{
    return {std::move(name), false, [set](TPersistent& obj, const TPropValue& v) {
                (static_cast<C&>(obj).*set)(static_cast<int>(ValueAs<std::int64_t>(v, "an integer")));
            }};
}

template <class C>
TPropInfo BoolProperty(std::string name, void (C::*set)(bool))
{
    return {std::move(name), false, [set](TPersistent& obj, const TPropValue& v) {
                (static_cast<C&>(obj).*set)(ValueAs<bool>(v, "True or False"));
            }};
}

template <class C>
TPropInfo StringProperty(std::string name, void (C::*set)(const std::string&))
{
    return {std::move(name), false, [set](TPersistent& obj, const TPropValue& v) {
                (static_cast<C&>(obj).*set)(ValueAs<std::string>(v, "a string"));
            }};
}

template <class C, class E>
TPropInfo EnumProperty(std::string name, void (C::*set)(E), std::vector<std::pair<std::string, E>> names)
{
    // The names are captured by copy, because the entry outlives the argument they came in.
    return {std::move(name), false, [set, names](TPersistent& obj, const TPropValue& v) {
                const std::string& ident = ValueAs<TIdent>(v, "an identifier").Name;
                for (const auto& [n, e] : names)
                    if (n == ident) return (static_cast<C&>(obj).*set)(e);
                InvalidPropertyValue("one of its identifiers, not " + ident);
            }};
}

template <class C, class Flags>
TPropInfo FlagSetProperty(std::string name, void (C::*set)(Flags),
                          std::vector<std::pair<std::string, Flags>> names)
{
    return {std::move(name), false, [set, names](TPersistent& obj, const TPropValue& v) {
                // Starts from zero, so the set replaces the old flags: biSystemMenu and biMaximize
                // give 1 | 4 = 5, and an empty set gives 0. The setter runs once, after the loop,
                // so an unknown name leaves the object unchanged.
                Flags flags{};
                for (const std::string& ident : ValueAs<TIdentSet>(v, "a set")) {
                    auto found = std::find_if(names.begin(), names.end(),
                                              [&](const auto& n) { return n.first == ident; });
                    if (found == names.end()) InvalidPropertyValue("a set of its flags, not " + ident);
                    flags = static_cast<Flags>(flags | found->second);
                }
                (static_cast<C&>(obj).*set)(flags);
            }};
}

template <class C>
TPropInfo ColorProperty(std::string name, void (C::*set)(TColor))
{
    return {std::move(name), false, [set](TPersistent& obj, const TPropValue& v) {
                // A colour comes as a number or a name. The cast keeps the low 32 bits, so
                // 0xFF000008, positive in 64 bits, becomes the negative value of clWindowText.
                if (const auto* number = std::get_if<std::int64_t>(&v))
                    return (static_cast<C&>(obj).*set)(static_cast<TColor>(*number));
                const auto color = IdentToColor(ValueAs<TIdent>(v, "a colour").Name);
                if (!color) InvalidPropertyValue("a colour name");
                (static_cast<C&>(obj).*set)(*color);
            }};
}

template <class C>
TPropInfo CharsetProperty(std::string name, void (C::*set)(int))
{
    return {std::move(name), false, [set](TPersistent& obj, const TPropValue& v) {
                if (const auto* number = std::get_if<std::int64_t>(&v))
                    return (static_cast<C&>(obj).*set)(static_cast<int>(*number));
                const std::string& ident = ValueAs<TIdent>(v, "a character set").Name;
                // The quoted word is compared as text; the bare one is the constant, or the macro
                // of the same name from <windows.h>.
                if (ident == "ANSI_CHARSET") return (static_cast<C&>(obj).*set)(ANSI_CHARSET);
                if (ident == "DEFAULT_CHARSET") return (static_cast<C&>(obj).*set)(DEFAULT_CHARSET);
                InvalidPropertyValue("a character set");
            }};
}

// A reference to another component of the same owner, by name; that one
// must have been read already.
template <class C, class T>
TPropInfo ComponentProperty(std::string name, void (C::*set)(T*))
{
    return {std::move(name), false, [set](TPersistent& obj, const TPropValue& v) {
                const std::string& ident = ValueAs<TIdent>(v, "a component name").Name;
                auto& self = static_cast<C&>(obj);
                TComponent* found = self.Owner() ? self.Owner()->FindComponent(ident) : nullptr;
                // A cast of null gives null, so a missing owner, an unknown name and a component
                // of the wrong class all end in the same error.
                T* typed = dynamic_cast<T*>(found);
                if (!typed) InvalidPropertyValue("a " + T::StaticClass().Name + " of the form, not " + ident);
                (self.*set)(typed);
            }};
}

template <class C, class Event>
TPropInfo EventProperty(std::string name, void (C::*set)(Event))
{
    return {std::move(name), true, [set](TPersistent& obj, const TPropValue& v) {
                const auto& method = ValueAs<TMethodPointer>(v, "a handler");
                // The handler must hold exactly this event type: a TMouseEvent offered to a
                // TNotifyEvent property gives null here.
                const Event* event = std::get_if<Event>(&method);
                if (!event) InvalidPropertyValue("a handler of another event type");
                (static_cast<C&>(obj).*set)(*event);
            }};
}

// "Font.Height" and the like: the entries of a sub-object under a prefix.
template <class C, class Sub>
std::vector<TPropInfo> NestedProperties(const std::string& prefix, Sub& (C::*get)())
{
    std::vector<TPropInfo> nested;
    // Each entry wraps the sub-object's own writer: "Font.Height" calls get on the outer object,
    // then passes the TFont it returns to the Height writer. Only the properties listed by Sub
    // itself are taken, not those of its parent class.
    for (const TPropInfo& p : Sub::StaticClass().Properties)
        nested.push_back({prefix + "." + p.Name, false,
                          [get, write = p.Write](TPersistent& obj, const TPropValue& v) {
                              write((static_cast<C&>(obj).*get)(), v);
                          }});
    return nested;
}

// The lists are appended in argument order, so the entries keep the order in which the class gives
// them.
template <class... Lists>
std::vector<TPropInfo> Join(std::vector<TPropInfo> first, Lists... rest)
{
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

template <class C, class T>
TFieldInfo PublishedField(std::string name, T* C::*field)
{
    return {std::move(name),
            [field](TComponent& root, TComponent& value) {
                // The class is checked before the field is set, so a field of type T* never
                // receives a component of another class.
                T* typed = dynamic_cast<T*>(&value);
                if (!typed)
                    throw EReadError("Field " + value.Name() + " is of class " + T::StaticClass().Name +
                                     ", not " + value.ClassName());
                static_cast<C&>(root).*field = typed;
            },
            [field](TComponent& root, const TComponent& gone) {
                T*& held = static_cast<C&>(root).*field;
                // Clears the field only if it still holds the component that is going; one pointed
                // elsewhere meanwhile is left alone.
                if (held == &gone) held = nullptr;
            }};
}

template <class C>
TMethodInfo PublishedMethod(std::string name, void (C::*method)(TObject*))
{
    return {std::move(name), [method](TComponent& root) -> TMethodPointer {
                C* self = &static_cast<C&>(root);
                // The explicit TNotifyEvent fixes which alternative the variant holds, the one
                // EventProperty looks for. The handler keeps a plain pointer to the root and must
                // not be called after the root is gone.
                return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
            }};
}

// Chosen by the signature of the member pointer, so a mouse handler is published with the same
// call and ends up as a TMouseEvent.
template <class C>
TMethodInfo PublishedMethod(std::string name,
                            void (C::*method)(TObject*, TMouseButton, TShiftState, int, int))
{
    return {std::move(name), [method](TComponent& root) -> TMethodPointer {
                C* self = &static_cast<C&>(root);
                return TMouseEvent([self, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                    (self->*method)(s, b, sh, x, y);
                });
            }};
}
