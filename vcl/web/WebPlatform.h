#pragma once
// The platform's start-up in the browser: the common start-up with a page
// widgetset, which runs WinMain and returns into the browser's loop.

#include <functional>
#include <memory>

#include "WebWidgetset.h"

int RunPlatform(const std::function<std::unique_ptr<TWebWidgetset>()>& makeWidgetset);
