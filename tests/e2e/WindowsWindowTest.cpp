// Dravolin.exe under Wine in a real X server, driven by xdotool and checked
// from screenshots, the expected text pixels drawn by Windows itself (the
// textshot helper): the shared scenarios (Scenarios.cpp) on this platform,
// and what only the Windows build has here: maximising, the box of a start
// without the form, icons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>

#include "Scenarios.h"
#include "WineDriver.h"

namespace {

using namespace std::chrono_literals;

const WinePrefix kPrefix{WINE_PREFIX};

std::unique_ptr<WineDriver> MakeDriver()
{
    return std::make_unique<WineDriver>(kPrefix, DRAVOLIN_EXE, TEXTSHOT_EXE, TestLog("dravolin-exe"));
}

INSTANTIATE_TEST_SUITE_P(Win32, Scenario,
                         ::testing::Values(Platform{"Wine", [] { return MakeDriver(); }, {}, {}, DRAVOLIN_FAULTY_EXE,
                                                           DRAVOLIN_FORMLESS_EXE, DRAVOLIN_ICONLESS_EXE}),
                         PlatformName);

class DravolinExe : public ::testing::Test {
protected:
    void Start(const char* exe = DRAVOLIN_EXE)
    {
        Started = true;
        ASSERT_TRUE(App->Start(exe, {})) << "no window; it wrote:\n" << App->Output();
    }
    void StartConverter(const char* exe = DRAVOLIN_EXE)
    {
        Start(exe);
        ASSERT_TRUE(ShowsTheFirstCodes(*App)) << "the first activation did not fill the code lines";
    }
    bool ShowsTexts(const Image& client, const std::string& cathode, const std::string& anode)
    {
        return ::ShowsTexts(*App, client, cathode, anode);
    }
    Image Client() const { return App->Client(); }
    // The icon Wine gives the X window, as xprop prints it.

    void CloseAndExpectZero()
    {
        App->Close();
        EXPECT_EQ(App->WaitForExit(30s), 0);
    }
    void TearDown() override
    {
        if (Started) {
            const int code = EndAsAUserWould(*App);
            EXPECT_EQ(code, 0) << EndReport(*App, code);
        }
    }

    std::unique_ptr<WineDriver> App = MakeDriver();
    XSession& X = App->X();
    bool Started = false;
};

// ---- at other pixels per inch ----

// What Windows says of the window, through the dpiwindow helper.
struct WindowReport {
    XSession::Geometry Client{}, Outer{};
};

class DravolinExeAtOtherPixelsPerInch : public DravolinExe {
protected:
    void TearDown() override
    {
        DravolinExe::TearDown();
        SetPixelsPerInch(X, kPrefix, 96, TestLog("reg"));  // as the other tests expect the prefix
    }

    // The window's report, after WM_DPICHANGED to these pixels per inch
    // with the outer rectangle suggested at `place` when given.
    WindowReport Report(int pixelsPerInch = 0, Point place = {})
    {
        std::vector<std::string> args{"Dravolin"};
        if (pixelsPerInch) {
            // Windows suggests the size scaled as well; the window keeps its own.
            for (int value : {pixelsPerInch, place.X, place.Y, place.X + ScaledTo(kClientWidth, pixelsPerInch),
                              place.Y + ScaledTo(kClientHeight, pixelsPerInch)})
                args.push_back(std::to_string(value));
        }
        const std::string log = TestLog("dpiwindow");
        WineProgram helper(X, kPrefix, DPIWINDOW_EXE, args, log);
        EXPECT_EQ(helper.Wait(60s), 0) << ReadTextFile(log);
        WindowReport report;
        std::istringstream lines(ReadTextFile(log));
        for (std::string line; std::getline(lines, line);) {
            std::sscanf(line.c_str(), "client %dx%d at %d,%d", &report.Client.Width, &report.Client.Height,
                        &report.Client.X, &report.Client.Y);
            std::sscanf(line.c_str(), "outer %d,%d %dx%d", &report.Outer.X, &report.Outer.Y, &report.Outer.Width,
                        &report.Outer.Height);
        }
        return report;
    }

    // The client area as the screen shows it, once the bars are at their
    // places at these pixels per inch and the code lines are written.
    Image ScaledClient(const WindowReport& report, int pixelsPerInch)
    {
        Image shot;
        const auto shows = [&] {
            shot = X.Screenshot().Crop(report.Client.X, report.Client.Y, report.Client.Width, report.Client.Height);
            for (const Bar& bar : kBars)
                if (!BarIs(shot, ScaledTo(bar, pixelsPerInch), kWhite)) return false;
            const PanelLine& line = kLines[1];
            const int top = TextTop(line, pixelsPerInch);
            return InkIn(shot, CodeLeft(line, pixelsPerInch), top, PanelInsideRight(line, pixelsPerInch),
                         top + ScaledTo(line.Code.Height, pixelsPerInch))
                       .Left >= 0;
        };
        EXPECT_TRUE(WaitFor(shows, 30s)) << "no bars at their places or no code text at " << pixelsPerInch;
        return shot;
    }

    // Where a line's texts are at these pixels per inch: the panel's inside
    // edges, the top of its texts and the code text's left.
    static int PanelInsideLeft(const PanelLine& line, int pixelsPerInch)
    {
        return ScaledTo(line.Panel.Left, pixelsPerInch) + 1;
    }
    static int PanelInsideRight(const PanelLine& line, int pixelsPerInch)
    {
        return ScaledTo(line.Panel.Left, pixelsPerInch) + ScaledTo(line.Panel.Width, pixelsPerInch) - 1;
    }
    static int TextTop(const PanelLine& line, int pixelsPerInch)
    {
        return ScaledTo(line.Panel.Top, pixelsPerInch) + 1 + ScaledTo(line.Caption.Top, pixelsPerInch);
    }
    static int CodeLeft(const PanelLine& line, int pixelsPerInch)
    {
        return PanelInsideLeft(line, pixelsPerInch) + ScaledTo(line.Code.Left, pixelsPerInch);
    }
    // The ink of a line's caption and of its code text, searched a little
    // above and below the line to see ink cut off.
    static std::pair<Ink, Ink> LineInk(const Image& shot, const PanelLine& line, int pixelsPerInch)
    {
        const int top = TextTop(line, pixelsPerInch);
        const int bottom = top + ScaledTo(line.Caption.Height, pixelsPerInch);
        return {InkIn(shot, PanelInsideLeft(line, pixelsPerInch), top - 3, CodeLeft(line, pixelsPerInch), bottom + 3),
                InkIn(shot, CodeLeft(line, pixelsPerInch), top - 3, PanelInsideRight(line, pixelsPerInch), bottom + 3)};
    }

    // Each caption where its label is, its width in proportion to its width
    // at 96 (within 6%), on its line, and the code text after it without
    // touching it, inside the panel: no text cut off or overlapping.
    void ExpectTheTextFits(const Image& shot, int pixelsPerInch, const Image& designed)
    {
        for (const PanelLine& line : kLines) {
            SCOPED_TRACE(line.Caption.Name);
            const auto [caption, code] = LineInk(shot, line, pixelsPerInch);
            const int designedWidth = [&] {
                const Ink ink = LineInk(designed, line, 96).first;
                return ink.Right - ink.Left;
            }();
            ASSERT_GE(caption.Left, 0);
            ASSERT_GE(code.Left, 0);
            const int top = TextTop(line, pixelsPerInch);
            EXPECT_NEAR(caption.Left, PanelInsideLeft(line, pixelsPerInch) + ScaledTo(line.Caption.Left, pixelsPerInch), 2);
            const double proportion = static_cast<double>(designedWidth) * pixelsPerInch / 96;
            EXPECT_NEAR(caption.Right - caption.Left, proportion, proportion * 0.06);
            EXPECT_GE(caption.Top, top);
            EXPECT_LE(caption.Bottom, top + ScaledTo(line.Caption.Height, pixelsPerInch) + 1);
            EXPECT_LT(caption.Right, code.Left);
            EXPECT_NEAR(code.Left, CodeLeft(line, pixelsPerInch), 2);
            EXPECT_LT(code.Right, PanelInsideRight(line, pixelsPerInch));
            std::printf("%s at %d pixels per inch: ink %d wide, %g in proportion to %d at 96\n", line.Caption.Name,
                        pixelsPerInch, caption.Right - caption.Left, proportion, designedWidth);
        }
    }

    // Wine draws an option's mark at the pixels per inch the window opened
    // at, which only a real move to another monitor changes (WM_DPICHANGED
    // alone does not): the options' row is left out where the two differ.
    static Image WithoutTheOptions(Image image, int pixelsPerInch)
    {
        const int top = ScaledTo(kOptions[0].Top, pixelsPerInch);
        const int bottom = top + ScaledTo(kOptions[0].Height, pixelsPerInch);
        std::fill(image.Pixels.begin() + std::ptrdiff_t{3} * top * image.Width,
                  image.Pixels.begin() + std::ptrdiff_t{3} * bottom * image.Width, 0);
        return image;
    }
};

// Wine never moves a window to another monitor: the test sends WM_DPICHANGED
// as Windows does, to 144, to 192 and back to 96 pixels per inch, each time
// to a place where the whole window is on the screen. Then Dravolin.exe is
// started at 144 and at 192 and must look exactly the same.
TEST_F(DravolinExeAtOtherPixelsPerInch, MovedToMonitorsOfOtherPixelsPerInchItScalesAsIfStartedThereAndBack)
{
    StartConverter();
    const Image designed = Client();
    const struct {
        int PixelsPerInch;
        Point Place;
    } kMoves[] = {{144, {kFormLeft, 58}}, {192, {kFormLeft, 58}}, {96, {kFormLeft, kFormTop}}};
    std::map<int, Image> moved;
    for (const auto& move : kMoves) {
        SCOPED_TRACE(move.PixelsPerInch);
        const WindowReport report = Report(move.PixelsPerInch, move.Place);
        EXPECT_EQ(report.Outer.X, move.Place.X);
        EXPECT_EQ(report.Outer.Y, move.Place.Y);
        EXPECT_EQ(report.Client.Width, ScaledTo(kClientWidth, move.PixelsPerInch));
        EXPECT_EQ(report.Client.Height, ScaledTo(kClientHeight, move.PixelsPerInch));
        const auto outer = X.WindowGeometry(App->Window());
        EXPECT_EQ(std::vector({outer.X, outer.Y, outer.Width, outer.Height}),
                  std::vector({report.Outer.X, report.Outer.Y, report.Outer.Width, report.Outer.Height}))
            << "X shows the window where Windows has it";
        moved[move.PixelsPerInch] = ScaledClient(report, move.PixelsPerInch);
        ExpectTheTextFits(moved[move.PixelsPerInch], move.PixelsPerInch, designed);
        X.SaveScreen(::testing::TempDir() + "dravolin-exe-moved-to-" + std::to_string(move.PixelsPerInch) +
                     "dpi.png");
    }
    EXPECT_TRUE(moved[96] == designed) << "back at 96 the window is as designed, pixel for pixel";

    for (int pixelsPerInch : {144, 192}) {
        SCOPED_TRACE("started at " + std::to_string(pixelsPerInch));
        CloseAndExpectZero();
        SetPixelsPerInch(X, kPrefix, pixelsPerInch, TestLog("reg"));
        ASSERT_TRUE(App->Start(DRAVOLIN_EXE, {})) << App->Output();
        WindowReport report = Report();
        EXPECT_EQ(report.Outer.X, kFormLeft) << "the window's place is as designed";
        EXPECT_EQ(report.Outer.Y, kFormTop);
        EXPECT_EQ(report.Client.Width, ScaledTo(kClientWidth, pixelsPerInch));
        EXPECT_EQ(report.Client.Height, ScaledTo(kClientHeight, pixelsPerInch));
        if (report.Outer.Y + report.Outer.Height > 1024) {
            // Dragged by its title bar up to where the moved one was, as a user would.
            const Point grip{report.Outer.X + 60, report.Client.Y - 10};
            X.MoveTo(grip);
            X.Press(1);
            X.MoveTo({grip.X, grip.Y - 200});
            X.MoveTo({grip.X, grip.Y - (report.Outer.Y - 58)});
            X.Release(1);
            ASSERT_TRUE(WaitFor([&] { return (report = Report()).Outer.Y == 58; })) << "not moved";
        }
        const Image started = ScaledClient(report, pixelsPerInch);
        EXPECT_TRUE(WithoutTheOptions(started, pixelsPerInch) == WithoutTheOptions(moved[pixelsPerInch], pixelsPerInch))
            << "started at " << pixelsPerInch << " it differs from moved there";
        X.SaveScreen(::testing::TempDir() + "dravolin-exe-at-" + std::to_string(pixelsPerInch) + "dpi.png");
    }
}

}  // namespace
