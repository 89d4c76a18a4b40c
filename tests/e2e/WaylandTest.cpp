// The shared scenarios on a native Wayland desktop (weston), at output
// scale 1 and 2: the Qt build as a Wayland client, its own title bar, and
// the desktop's scale reaching it as a device pixel ratio.

#include "Scenarios.h"
#include "WaylandDriver.h"

namespace {

Platform WaylandAtScale(int scale)
{
    return {"WaylandScale" + std::to_string(scale),
            [scale] { return std::make_unique<WaylandDriver>(TestLog("dravolin-wayland"), scale); }};
}

INSTANTIATE_TEST_SUITE_P(Wayland, Scenario, ::testing::Values(WaylandAtScale(1), WaylandAtScale(2)), PlatformName);

}  // namespace
