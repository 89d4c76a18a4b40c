/*
 * Keeps a pointer to the one installed widgetset, which it does not own, and each widgetset's map
 * from control class to window class.
 */
#include "Widgetset.h"

#include "SysUtils.h"
#include "TypInfo.h"
#include "WSControls.h"

namespace {
TWidgetset* gWidgetset = nullptr;
}

TWidgetset::TWidgetset() = default;
// Defined here, where TWSControl is complete, because the map's unique_ptrs delete it.
TWidgetset::~TWidgetset() = default;

void TWidgetset::Register(const TClassInfo& controlClass, std::unique_ptr<TWSControl> windowClass)
{
    FWindowClasses[&controlClass] = std::move(windowClass);
}

TWSControl& TWidgetset::WindowClass(const TClassInfo& controlClass) const
{
    // A TLabel without an entry of its own is served by TGraphicControl's.
    for (const TClassInfo* cls = &controlClass; cls; cls = cls->Parent)
        if (const auto found = FWindowClasses.find(cls); found != FWindowClasses.end()) return *found->second;
    throw Exception("The widgetset has no window class for " + controlClass.Name);
}

TWidgetset& Widgetset()
{
    if (!gWidgetset) throw Exception("No widgetset is installed");
    return *gWidgetset;
}

void SetWidgetset(TWidgetset* widgetset) { gWidgetset = widgetset; }

bool HasWidgetset() { return gWidgetset != nullptr; }
