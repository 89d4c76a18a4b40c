#pragma once
// Objects, ownership and names.

#include <memory>
#include <string>
#include <vector>

#include "Events.h"
#include "SysUtils.h"
#include "TypInfo.h"

class TObject {
public:
    virtual ~TObject() = default;
    virtual const TClassInfo& ClassInfo() const = 0;
    const std::string& ClassName() const { return ClassInfo().Name; }
};

class TPersistent : public TObject {};

enum TComponentStateFlag : unsigned { csLoading = 1, csDestroying = 2 };
enum class TOperation { opInsert, opRemove };

// A component owns the components created with it as owner and destroys
// them with itself, the last created first.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    TComponent* FindComponent(const std::string& name) const;
    unsigned ComponentState() const { return FState; }
    void SetLoading(bool loading);

    // Runs once the most derived constructor has finished: a form reads its
    // definition here, when its published fields and handlers exist.
    virtual void AfterConstruction() {}
    // Runs once the component's part of a form definition has been read.
    virtual void Loaded() {}
    // Runs before the destructors, while the whole object still exists: a
    // windowed control gives up its native window here, since a toolkit may
    // call back into it while the window goes. Free calls it.
    virtual void BeforeDestruction() { FState |= csDestroying; }

protected:
    // The owner hears of each component that joins or leaves it. Leaving, a
    // component that a published field of the owner points to clears it, so
    // the field never points at a destroyed component; the owner passes the
    // news on to every component it owns.
    virtual void Notification(TComponent& component, TOperation operation);

    unsigned FState = 0;

private:
    TComponent* FOwner;
    std::string FName;
    std::vector<TComponent*> FComponents;
};

// The one way to destroy a component: BeforeDestruction, then delete.
void Free(TComponent* component);

struct TFreeComponent {
    void operator()(TComponent* component) const { Free(component); }
};

// The one way to create a component: construction, then AfterConstruction.
// With an owner the owner destroys it; without one the caller does. If
// AfterConstruction fails the half-made component is destroyed and the
// error goes on to the caller.
template <class T>
T* Create(TComponent* owner)
{
    std::unique_ptr<T, TFreeComponent> instance(new T(owner));
    instance->AfterConstruction();
    return instance.release();
}

// A factory for a class table: creates by class and hands back the component.
template <class T>
TComponent* Construct(TComponent* owner)
{
    return Create<T>(owner);
}
