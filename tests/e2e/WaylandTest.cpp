// The shared scenarios on a native Wayland desktop (weston), at output
// scale 1 and 2: the Qt build as a Wayland client, its own title bar, and
// the desktop's scale reaching it as a device pixel ratio.

#include "Scenarios.h"
#include "ScreenReader.h"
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

// A screen reader on a Wayland desktop reads the same tree as on X11 (the
// window's place aside, which a Wayland client is never told), presses a
// bar and checks an option through AT-SPI, and hears the new codes.
TEST_F(OnWayland, AScreenReaderReadsTheWindowPressesABarAndChecksAnOption)
{
    ExpectAScreenReaderReadsAndPresses(App.SessionEnv(), "dravolin-wayland");
}

// Qt draws the title bar on weston and offers maximise there: it works as
// on Windows. Maximised, the window fills the desktop's work area with its
// controls at their places and the face colour elsewhere; restored, it is
// its own size again.
TEST_F(OnWayland, MaximiseFillsTheDesktopWithTheControlsInPlaceAndRestoreReturns)
{
    ASSERT_TRUE(App.Start());
    ASSERT_TRUE(ShowsTheFirstCodes(App));
    const Point kMaximiseFromRight{38, -15};  // the button left of the close button
    App.Click({kClientWidth - kMaximiseFromRight.X, kMaximiseFromRight.Y});
    Driver::Area area{};
    ASSERT_TRUE(WaitFor([&] {
        area = App.ClientArea();
        return area.Width > 2 * kClientWidth && area.Height > kClientHeight;
    })) << "not maximised: " << area.Width << "x" << area.Height;
    const Image shot = App.Client();
    for (const Bar& bar : kBars) EXPECT_TRUE(BarIs(shot, bar, kWhite)) << bar.Name;
    EXPECT_TRUE(ShowsTexts(App, shot, "00000000", "11111111"));

    App.Click({area.Width - kMaximiseFromRight.X, kMaximiseFromRight.Y});  // now the restore button
    EXPECT_TRUE(WaitFor([&] {
        area = App.ClientArea();
        return area.Width == kClientWidth && area.Height == kClientHeight;
    })) << "not restored: " << area.Width << "x" << area.Height;
    const int code = EndAsAUserWould(App);
    EXPECT_EQ(code, 0) << EndReport(App, code);
}

}  // namespace
