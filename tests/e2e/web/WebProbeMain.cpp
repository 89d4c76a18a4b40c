// The page's start-up of its test-only build, with the probe widgetset: a
// platform that fails inside two handlers and writes each error box to the
// console before showing it.

#include "ProbeWidgetset.h"
#include "WebPlatform.h"

int main()
{
    return RunPlatform([] { return std::make_unique<TProbeWidgetset<TWebWidgetset>>(); });
}
