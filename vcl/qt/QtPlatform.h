#pragma once
// The platform's start-up on Qt: Qt's own set-up, then the common start-up
// with a Qt widgetset, which runs WinMain.

#include <functional>
#include <memory>

#include "QtWidgetset.h"

int RunPlatform(int argc, char** argv, const std::function<std::unique_ptr<TQtWidgetset>()>& makeWidgetset);
