// The shared scenarios on a native Wayland desktop (weston), at output
// scale 1 and 2: the Qt build as a Wayland client, its own title bar, and
// the desktop's scale reaching it as a device pixel ratio.

#include "Scenarios.h"
#include "WaylandDriver.h"

#include <chrono>

namespace {

// No build without the icon: weston shows no client's icon, and Qt draws
// the window's in its own title bar, which the driver reads no icon from.
Platform WaylandAtScale(int scale)
{
    return {"WaylandScale" + std::to_string(scale),
            [scale] { return std::make_unique<WaylandDriver>(TestLog("dravolin-wayland"), scale); }, {}, {},
            DRAVOLIN_FAULTY, DRAVOLIN_FORMLESS};
}

INSTANTIATE_TEST_SUITE_P(Wayland, Scenario, ::testing::Values(WaylandAtScale(1), WaylandAtScale(2)), PlatformName);

}  // namespace

namespace {

using namespace std::chrono_literals;

// What only a desktop session has, on Wayland as on X11.
struct OnWayland : ::testing::Test {
    WaylandDriver App{TestLog("dravolin-wayland"), 1};
};

TEST_F(OnWayland, WhenTheCompositorGoesAwayItSaysSoInOneLineAndExitsZero)
{
    ASSERT_TRUE(App.Start());
    ASSERT_TRUE(ShowsTheFirstCodes(App));
    App.EndCompositor();
    EXPECT_EQ(App.WaitForExit(10s), 0) << App.Output();
    const std::string log = App.Output();
    EXPECT_NE(log.find("Dravolin: the connection to the display was lost (The Wayland connection broke"),
              std::string::npos)
        << log;
}

}  // namespace
