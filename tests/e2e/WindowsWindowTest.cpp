// Dravolin.exe under Wine in a real X server, driven by xdotool and checked
// from screenshots, the expected text pixels drawn by Windows itself (the
// textshot helper): the shared scenarios (Scenarios.cpp) on this platform,
// and what only the Windows build has here: maximising, error boxes, icons.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <thread>

#include "Scenarios.h"
#include "WineDriver.h"

namespace {

using namespace std::chrono_literals;

const WinePrefix kPrefix{WINE_PREFIX};

std::unique_ptr<WineDriver> MakeDriver()
{
    return std::make_unique<WineDriver>(kPrefix, DRAVOLIN_EXE, TEXTSHOT_EXE, TestLog("dravolin-exe"));
}

INSTANTIATE_TEST_SUITE_P(Win32, Scenario, ::testing::Values(Platform{"Wine", [] { return MakeDriver(); }}),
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
    std::string Icon() const { return X.Run("xprop -id " + std::to_string(App->Window()) + " _NET_WM_ICON"); }

    void CloseAndExpectZero()
    {
        App->Close();
        EXPECT_EQ(App->WaitForExit(30s), 0);
    }
    void TearDown() override
    {
        if (Started) {
            EXPECT_EQ(EndAsAUserWould(*App), 0) << App->Output();
        }
    }

    std::unique_ptr<WineDriver> App = MakeDriver();
    XSession& X = App->X();
    bool Started = false;
};

TEST_F(DravolinExe, MaximiseKeepsTheControlsInPlaceAndRestoreReturnsToItsPlace)
{
    StartConverter();
    App->Click(Centre(kBars[3]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00001000", "11110111"); }));
    const Image before = Client();
    App->Key("alt+space");
    App->Key("x");  // the system menu's Maximize
    ASSERT_TRUE(WaitFor([&] { return X.WindowGeometry(App->Window()).Width > 1000; })) << "not maximised";
    std::this_thread::sleep_for(500ms);
    const auto maximised = X.WindowGeometry(App->Window());
    const Image screen = X.Screenshot();
    // The client area starts below the caption; the window's border is off screen.
    const int top = maximised.Y + kFixedFrame.Top, left = maximised.X + kFixedFrame.Left;
    ASSERT_GE(left, 0);
    EXPECT_TRUE(screen.Crop(left, top, kClientWidth, kClientHeight) == before) << "the controls moved";
    for (Point p : {Point{600, 300}, Point{1000, 800}, Point{1200, 60}})
        EXPECT_EQ(screen.At(left + p.X, top + p.Y), kFace) << p.X << "," << p.Y << ": face colour, no scroll bar";
    App->Key("alt+space");
    App->Key("r");  // Restore
    ASSERT_TRUE(
        WaitFor([&] { return X.WindowGeometry(App->Window()).X == kFormLeft && X.WindowGeometry(App->Window()).Y == kFormTop; }));
    const auto restored = ClientArea(X.WindowGeometry(App->Window()));
    EXPECT_EQ(restored.Width, kClientWidth);
    EXPECT_EQ(restored.Height, kClientHeight);
    EXPECT_TRUE(Client() == before);
}

// ---- error paths, in the test-only builds ----

TEST_F(DravolinExe, AnErrorInAHandlerShowsOneBoxAndTheFocusComesBack)
{
    StartConverter(DRAVOLIN_FAULTY_EXE);
    App->Click(Centre(kBars[1]));  // its code text fails to be measured
    ASSERT_TRUE(WaitFor([&] { return ErrorBoxIsUp(X, 2); }, 30s)) << "no error box with the error icon";
    EXPECT_NE(App->Output().find("error box: caption=[Dravolin] text=[Sin memoria para el texto]"), std::string::npos);
    App->Click(Centre(kBars[0]));  // the window is disabled while the box is up
    App->Key("Return");            // OK
    ASSERT_TRUE(WaitFor([&] { return X.Windows("Dravolin").size() == 1; }));
    // Nothing is rolled back: the bar is lit and the first line was written.
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00000010", "11111111"); }));
    Image shot = Client();
    EXPECT_TRUE(BarIs(shot, kBars[0], kWhite));
    EXPECT_TRUE(BarIs(shot, kBars[1], kRed));
    // The focus is back on BIN: an arrow key moves it and checks OCT. When
    // Wine's unmanaged box goes, the window manager may take the X input
    // focus for itself; a click on an empty spot gives it back to the window
    // without moving the focus inside it.
    App->Click({20, 20});
    App->Key("Right");
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "2", "375"); }));
    EXPECT_EQ(BoxesIn(App->Output()), 1);
}

TEST_F(DravolinExe, AnAbortInAHandlerShowsNothing)
{
    StartConverter(DRAVOLIN_FAULTY_EXE);
    App->Click(Centre(kBars[2]));
    ASSERT_TRUE(WaitFor([&] { return BarIs(Client(), kBars[2], kRed); }));
    App->Click(Centre(kBars[4]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00010100", "11101011"); }));
    EXPECT_EQ(X.Windows("Dravolin").size(), 1u);
    EXPECT_EQ(BoxesIn(App->Output()), 0);
}

TEST_F(DravolinExe, AStartWithoutTheFormDefinitionShowsABoxNamingItAndExitsZero)
{
    Start(DRAVOLIN_FORMLESS_EXE);
    ASSERT_TRUE(WaitFor([&] { return ErrorBoxIsUp(X, 1); }, 30s)) << "no error box with the error icon";
    EXPECT_NE(App->Output().find("error box: caption=[Dravolin] text=[Resource TFORM1 not found]"), std::string::npos)
        << App->Output();
    App->Key("Return");
    EXPECT_EQ(App->WaitForExit(30s), 0);
}

TEST_F(DravolinExe, WithoutItsIconTheWindowShowsTheSystemsDefault)
{
    StartConverter();
    const std::string ours = Icon();
    EXPECT_NE(ours.find("Icon (32 x 32)"), std::string::npos) << ours;
    CloseAndExpectZero();
    StartConverter(DRAVOLIN_ICONLESS_EXE);
    const std::string fallback = Icon();
    EXPECT_NE(fallback.find("Icon ("), std::string::npos) << "no icon at all: " << fallback;
    EXPECT_NE(fallback, ours);
}

// A screen reader reads the window through MSAA from another process, as
// the msaa_client helper does: the tree, a bar and the options pressed by
// their default actions, and the events announcing each change.
TEST_F(DravolinExe, AScreenReaderReadsEveryControlPressesABarAndHearsTheChanges)
{
    StartConverter();
    const std::string dump = ::testing::TempDir() + "dravolin-msaa-tree.txt";
    const std::string log = ::testing::TempDir() + "dravolin-msaa.log";
    std::remove(dump.c_str());
    std::remove(log.c_str());
    WineProgram reader(X, kPrefix, MSAA_CLIENT_EXE, {dump}, log);
    EXPECT_EQ(reader.Wait(120s), 0) << ReadTextFile(log);
    std::cout << ReadTextFile(dump);
    // Still the program's own: the window answers after the reader is gone.
    App->Click(Centre(kBars[0]));
    EXPECT_TRUE(WaitFor([&] { return BarIs(Client(), kBars[0], kRed); }));
}

}  // namespace
