// The platform's start-up of the Windows test-only builds, with the probe widgetset.

#include "../ProbeWidgetset.h"
#include "Win32Platform.h"

int main()
{
    return RunPlatform([](HINSTANCE instance) { return std::make_unique<TProbeWidgetset<TWin32Widgetset>>(instance); });
}
