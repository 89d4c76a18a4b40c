/*
 * Keeps the ownership tree of components and searches the class tables. A component joins its
 * owner's list when constructed and leaves it when destroyed, and the owner's Notification then
 * clears published fields that pointed to it. Property, field and method lookups climb from a
 * class to its parents, so a derived entry hides an inherited one of the same name.
 */
#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner)
{
    if (FOwner) {
        FOwner->FComponents.push_back(this);
        FOwner->Notification(*this, TOperation::opInsert);
    }
}

TComponent::~TComponent()
{
    FState |= csDestroying;
    while (!FComponents.empty()) Free(FComponents.back());  // each removes itself
    // The list entry goes first, so the owner's pass over its components no longer reaches this
    // one.
    if (FOwner) {
        std::erase(FOwner->FComponents, this);
        FOwner->Notification(*this, TOperation::opRemove);
    }
}

void TComponent::Notification(TComponent& component, TOperation operation)
{
    if (operation != TOperation::opRemove) return;
    // An owner already down to its TComponent destructor reports TComponent's table, so fields of
    // its destroyed derived parts are not touched.
    for (const TClassInfo* cls = &ClassInfo(); cls; cls = cls->Parent)
        for (const TFieldInfo& field : cls->Fields) field.Forget(*this, component);
    // What it owns may point at the component too.
    for (TComponent* owned : FComponents) owned->Notification(component, operation);
}

void Free(TComponent* component)
{
    if (!component) return;
    component->BeforeDestruction();
    delete component;
}

const TClassInfo& TComponent::StaticClass()
{
    static const TClassInfo info{.Name = "TComponent"};
    return info;
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    auto found = std::find_if(FComponents.begin(), FComponents.end(),
                              [&](TComponent* c) { return c->Name() == name; });
    return found == FComponents.end() ? nullptr : *found;
}

void TComponent::SetLoading(bool loading)
{
    // Flips only the csLoading bit: a state of 3 becomes 2, so csDestroying survives.
    FState = loading ? FState | csLoading : FState & ~csLoading;
}

namespace {
template <class Info, class Member>
const Info* FindAlongChain(const TClassInfo* cls, const std::string& name, Member member)
{
    for (; cls; cls = cls->Parent)
        for (const Info& info : cls->*member)
            if (info.Name == name) return &info;
    return nullptr;
}
}  // namespace

const TPropInfo* TClassInfo::FindProperty(const std::string& name) const
{
    return FindAlongChain<TPropInfo>(this, name, &TClassInfo::Properties);
}

const TFieldInfo* TClassInfo::FindField(const std::string& name) const
{
    return FindAlongChain<TFieldInfo>(this, name, &TClassInfo::Fields);
}

const TMethodInfo* TClassInfo::FindMethod(const std::string& name) const
{
    return FindAlongChain<TMethodInfo>(this, name, &TClassInfo::Methods);
}
