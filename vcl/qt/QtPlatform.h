#pragma once
// The platform's start-up on Qt: the application, the widgetset, the
// Application object with its title and icon, then WinMain.

#include <functional>
#include <memory>

#include "QtWidgetset.h"

int RunPlatform(int argc, char** argv, const std::function<std::unique_ptr<TQtWidgetset>()>& makeWidgetset);
