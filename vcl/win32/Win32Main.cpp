// The platform's entry on Windows. The C runtime calls main, which runs
// the start-up that calls WinMain. An entry of the library's own, rather
// than work done in static initialisation, keeps the order of making and
// unmaking Application plain and exception-safe, and lets nothing of the
// program run before WinMain.

#include "Win32Platform.h"

int main()
{
    return RunPlatform([](HINSTANCE instance) { return std::make_unique<TWin32Widgetset>(instance); });
}
