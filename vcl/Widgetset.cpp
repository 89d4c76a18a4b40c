#include "Widgetset.h"

#include "SysUtils.h"

namespace {
TWidgetset* gWidgetset = nullptr;
}

TWidgetset& Widgetset()
{
    if (!gWidgetset) throw Exception("No widgetset is installed");
    return *gWidgetset;
}

void SetWidgetset(TWidgetset* widgetset) { gWidgetset = widgetset; }

bool HasWidgetset() { return gWidgetset != nullptr; }
