// The platform's start-up of the Qt test-only builds, with the probe widgetset.

#include "ProbeWidgetset.h"
#include "QtPlatform.h"

int main(int argc, char** argv)
{
    return RunPlatform(argc, argv, [] { return std::make_unique<TProbeWidgetset<TQtWidgetset>>(); });
}
