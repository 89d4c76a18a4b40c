// The platform's start-up of the Windows test-only builds, with the probe widgetset
// and its arguments.

#include "../ProbeWidgetset.h"
#include "../../vcl/win32/Win32NativeWindows.h"
#include "Win32Platform.h"

std::unique_ptr<NativeWindows> ProbeNativeWindows(TWidgetset& widgets)
{
    return std::make_unique<Win32NativeWindows>(static_cast<TWin32Widgetset&>(widgets));
}

int main()
{
    ProbeArguments(GetCommandLineA());
    return RunPlatform([](HINSTANCE instance) { return std::make_unique<TProbeWidgetset<TWin32Widgetset>>(instance); });
}
