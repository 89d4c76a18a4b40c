#pragma once
// The platform's start-up on Windows: what WinMain is given (the module,
// the command line behind the program's name, the way the process was asked
// to show), then the common start-up with a Win32 widgetset, which runs
// WinMain.

#include <functional>
#include <memory>

#include "Win32Widgetset.h"

int RunPlatform(const std::function<std::unique_ptr<TWin32Widgetset>(HINSTANCE)>& makeWidgetset);
