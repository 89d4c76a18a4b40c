#pragma once
// Start-up and shut-down, the same on every platform. The platform sets up
// its toolkit, hands over its widgetset and calls the program's entry
// through RunApplication: the widgetset is installed and Application made
// (title, icon) before the entry runs, and both are gone after it returns,
// whatever it throws.

#include <functional>
#include <memory>
#include <string>

class TWidgetset;

// Returns the entry's result, or 0 when something escapes it (the error
// report itself failing): the exit code is 0 on every path.
int RunApplication(std::unique_ptr<TWidgetset> widgetset, const std::string& exeName,
                   const std::function<int()>& entry);
