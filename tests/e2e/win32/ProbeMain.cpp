// The platform's start-up of the Windows test-only builds, with the probe widgetset
// and its arguments.

#include "../ProbeWidgetset.h"
#include "Win32Platform.h"

int main()
{
    ProbeArguments(GetCommandLineA());
    return RunPlatform([](HINSTANCE instance) { return std::make_unique<TProbeWidgetset<TWin32Widgetset>>(instance); });
}
