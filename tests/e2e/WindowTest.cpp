// The Qt build of Dravolin in a real X server, driven by xdotool and
// checked from screenshots: the shared scenarios (Scenarios.cpp) on this
// platform, the storm among them, and what only this platform has: the
// boxes of a failed start, icons, scaling, the package, the title bar, a
// lost display.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <thread>

#include "QtDriver.h"
#include "Scenarios.h"

namespace {

using namespace std::chrono_literals;

// The storm's session binds no button in the window manager (QtDriver::CannotPlay).
INSTANTIATE_TEST_SUITE_P(Qt, Scenario,
                         ::testing::Values(Platform{
                             "X11", [] { return std::make_unique<QtDriver>(TestLog("dravolin-e2e")); },
                             [] {
                                 return std::make_unique<QtDriver>(TestLog("dravolin-e2e"), "1280x1024x24",
                                                                   XSession::Bindings::Off);
                             },
                             {}, DRAVOLIN_FAULTY, DRAVOLIN_FORMLESS, DRAVOLIN_ICONLESS}),
                         PlatformName);

class Dravolin : public ::testing::Test {
protected:
    explicit Dravolin(const std::string& screen = "1280x1024x24",
                      XSession::Bindings bindings = XSession::Bindings::Openbox,
                      XSession::Bus bus = XSession::Bus::Private)
        : App(TestLog("dravolin-e2e"), screen, bindings, bus)
    {
    }

    void Start(const char* program = DRAVOLIN, std::vector<std::string> args = {},
               std::vector<std::string> env = {})
    {
        Started = true;
        ASSERT_TRUE(App.Start(program, args, env)) << "no window";
    }

    void StartConverter(const char* program = DRAVOLIN)
    {
        Start(program);
        ASSERT_TRUE(ShowsTheFirstCodes(App)) << "the first activation did not fill the code lines";
    }

    bool ShowsTexts(const Image& client, const std::string& cathode, const std::string& anode)
    {
        return ::ShowsTexts(App, client, cathode, anode);
    }
    Image Client() const { return App.Client(); }
    std::string LogText() const { return App.Output(); }
    std::string WindowId() const { return std::to_string(App.Window()); }
    // The icon the window gives the window manager, as xprop prints it.

    void TearDown() override
    {
        if (Started) {
            EXPECT_EQ(EndAsAUserWould(App), 0) << LogText();
        }
    }

    QtDriver App;
    XSession& X = App.X();
    bool Started = false;
};

// A machine with no session bus at all (a terminal login, a build server):
// the program starts, works and ends with exit code 0 all the same.
class NoBus : public Dravolin {
protected:
    NoBus() : Dravolin("1280x1024x24", XSession::Bindings::Openbox, XSession::Bus::NoBus) {}
};

TEST_F(NoBus, TheProgramStartsWorksAndExitsZeroWithoutASessionBus)
{
    StartConverter();
    App.Click(Centre(kBars[2]));
    EXPECT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00000100", "11111011"); }));
    App.Key("alt+F4");
    EXPECT_EQ(App.WaitForExit(10s), 0) << LogText();
}

// The picture the software centre shows, taken here: the window with its
// frame, the digit 2 lit and its codes in hexadecimal. The test writes it
// beside itself; when the window's look changes on purpose, copy that file
// over the committed one.
TEST_F(Dravolin, TheCommittedScreenshotShowsTheWindowAsItLooks)
{
    StartConverter();
    for (int bar : {0, 1, 3, 4, 6}) App.Click(Centre(kBars[bar]));
    App.Click(OptionMark(kOptions[3]));  // HEX
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "5b", "a4"); }));
    X.MoveTo({0, 0});
    const auto client = X.WindowGeometry(App.Window());
    const auto frame = X.FrameExtents(App.Window());
    const Image shot = X.Screenshot().Crop(client.X - frame.Left, client.Y - frame.Top,
                                           frame.Left + client.Width + frame.Right,
                                           frame.Top + client.Height + frame.Bottom);
    const QImage taken(shot.Pixels.data(), shot.Width, shot.Height, shot.Width * 3, QImage::Format_RGB888);
    ASSERT_TRUE(taken.save(SCREENSHOT_TAKEN));

    // The frame is the window manager's drawing: only the client area must match.
    const QImage committed = QImage(SCREENSHOT).convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(committed.isNull()) << SCREENSHOT << " cannot be read";
    ASSERT_EQ(committed.width(), taken.width()) << SCREENSHOT;
    ASSERT_EQ(committed.height(), taken.height()) << SCREENSHOT;
    const QRect area(frame.Left, frame.Top, client.Width, client.Height);
    EXPECT_TRUE(committed.copy(area) == taken.copy(area))
        << SCREENSHOT << " is out of date: the window now looks like " << SCREENSHOT_TAKEN;
}

// The program as the Debian package installs it, unpacked into a scratch
// root by the package test.
class Package : public Dravolin {};

TEST_F(Package, TheUnpackedProgramOpensItsWindowWithItsIcon)
{
    StartConverter(DRAVOLIN_UNPACKED);
    EXPECT_NE(App.WindowIcon()->find("Icon (32 x 32)"), std::string::npos);
    App.Click(Centre(kBars[2]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00000100", "11111011"); }));
}

// Whether the process ignores SIGPIPE, read from what the kernel says of it.
static bool IgnoresSigpipe(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGPIPE - 1)) & 1;
    return false;
}

TEST_F(Dravolin, WhenTheDisplayGoesAwayItSaysSoInOneLineAndExitsZero)
{
    StartConverter();
    // Whether the program next reads the closed connection or writes to it
    // is a race; a write must not end it silently through SIGPIPE.
    EXPECT_TRUE(IgnoresSigpipe(App.Pid()));
    X.EndServer();
    EXPECT_EQ(App.WaitForExit(10s), 0);
    const std::string log = LogText();
    EXPECT_NE(log.find("Dravolin: the connection to the display was lost (The X11 connection broke"),
              std::string::npos)
        << log;
    // One line: Qt's own warning is not printed besides ours.
    EXPECT_EQ(log.find("X11 connection broke"), log.rfind("X11 connection broke")) << log;
}

// ---- the title bar ----

// The window offers no maximising: its hints ask the window manager for
// none and openbox allows none. That asking changes nothing is the shared
// scenario's (MaximiseKeepsTheControlsInPlaceAndRestoreReturns).
TEST_F(Dravolin, NoMaximiseIsOffered)
{
    StartConverter();
    const std::string id = WindowId();
    unsigned flags = 0, functions = 0, decorations = 0;
    const std::string motif = X.Run("xprop -id " + id + " _MOTIF_WM_HINTS");
    ASSERT_EQ(std::sscanf(motif.c_str(), "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = %x, %x, %x", &flags, &functions,
                          &decorations), 3)
        << motif;
    EXPECT_EQ(functions & 0x10, 0u) << "MWM_FUNC_MAXIMIZE";
    EXPECT_EQ(decorations & 0x40, 0u) << "MWM_DECOR_MAXIMIZE";
    EXPECT_NE(functions & 0x08, 0u) << "MWM_FUNC_MINIMIZE";
    const std::string allowed = X.Run("xprop -id " + id + " _NET_WM_ALLOWED_ACTIONS");
    EXPECT_EQ(allowed.find("MAXIMIZE"), std::string::npos) << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << "the edge is not draggable";
    EXPECT_NE(allowed.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << allowed;
}

// ---- scaled to the screen ----

// A screen tall enough for the window at 192 pixels per inch.
class DravolinOnALargeScreen : public Dravolin {
protected:
    DravolinOnALargeScreen() : Dravolin("1600x1200x24") {}
};

TEST_F(DravolinOnALargeScreen, AtHigherPixelsPerInchEverythingGrowsInProportionAndTextFits)
{
    // Xft.dpi, and Qt's own factor, which comes to the same.
    const struct {
        int XftDpi;
        const char* QtScaleFactor;
        int Dpi, ClientWidth, ClientHeight;
    } kScreens[] = {{144, "", 144, 317, 480}, {192, "", 192, 422, 640}, {96, "1.5", 144, 317, 480}};
    for (const auto& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.XftDpi) + " " + screen.QtScaleFactor);
        X.SetResources("Xft.dpi:\t" + std::to_string(screen.XftDpi));
        const auto scaled = [&](int designed) { return static_cast<int>(std::lround(designed * screen.Dpi / 96.0)); };
        Start(DRAVOLIN, {}, {std::string("QT_SCALE_FACTOR=") + screen.QtScaleFactor});
        const auto client = X.WindowGeometry(App.Window());
        EXPECT_EQ(client.Width, screen.ClientWidth);
        EXPECT_EQ(client.Height, screen.ClientHeight);
        const auto frame = X.FrameExtents(App.Window());
        EXPECT_EQ(client.X - frame.Left, kFormLeft) << "the window's place is as designed";
        EXPECT_EQ(client.Y - frame.Top, kFormTop);

        // The bars at their scaled places, each outline one device pixel wide.
        Image shot;
        const auto barsShow = [&] {
            shot = App.Client(screen.ClientWidth, screen.ClientHeight);
            for (const Bar& bar : kBars)
                if (!BarIs(shot, {bar.Name, scaled(bar.Left), scaled(bar.Top), scaled(bar.Width),
                                  scaled(bar.Height)}, kWhite))
                    return false;
            return true;
        };
        EXPECT_TRUE(WaitFor(barsShow));

        // Each line: the caption, then the code text, both within one device
        // pixel a character of their designed extents in proportion, the
        // code text starting right of the caption, and neither cut off.
        ASSERT_TRUE(WaitFor([&] {
            shot = App.Client(screen.ClientWidth, screen.ClientHeight);
            const PanelLine& line = kLines[0];
            const int x = scaled(line.Panel.Left) + 1, y = scaled(line.Panel.Top) + 1 + scaled(line.Code.Top);
            return InkIn(shot, x + scaled(line.Code.Left), y, x + scaled(line.Panel.Width) - 2,
                         y + scaled(line.Code.Height))
                       .Left >= 0;
        })) << "the first activation did not fill the code lines";
        for (const PanelLine& line : kLines) {
            SCOPED_TRACE(line.Caption.Name);
            const int panelLeft = scaled(line.Panel.Left) + 1;
            const int panelRight = scaled(line.Panel.Left) + scaled(line.Panel.Width) - 1;
            const int textTop = scaled(line.Panel.Top) + 1 + scaled(line.Caption.Top);
            const int lineHeight = scaled(line.Caption.Height);
            const int codeLeft = panelLeft + scaled(line.Code.Left);
            // The band a little taller than the line, to see ink cut at its top or bottom.
            const Ink caption = InkIn(shot, panelLeft, textTop - 3, codeLeft, textTop + lineHeight + 3);
            const Ink code = InkIn(shot, codeLeft, textTop - 3, panelRight, textTop + lineHeight + 3);
            ASSERT_GE(caption.Left, 0);
            ASSERT_GE(code.Left, 0);
            EXPECT_NEAR(caption.Left, panelLeft + scaled(line.Caption.Left), 2);
            EXPECT_NEAR(caption.Right - caption.Left, scaled(line.Caption.Width), Characters(line.Caption.Name));
            EXPECT_NEAR(code.Left, codeLeft, 2);
            EXPECT_NEAR(code.Right - code.Left, scaled(line.Code.Width), Characters(line.Code.Name));
            EXPECT_LT(caption.Right, code.Left);
            EXPECT_GE(caption.Top, textTop) << "ink above the label: cut off";
            EXPECT_LE(caption.Bottom, textTop + lineHeight + 1);
        }
        X.SaveScreen(::testing::TempDir() + "dravolin-" + std::to_string(screen.XftDpi) + "dpi" +
                     screen.QtScaleFactor + ".png");
        App.Key("alt+F4");
        EXPECT_EQ(App.WaitForExit(10s), 0);
    }
}

// ---- error paths, in the test-only builds ----

// Start-up fails in WinMain's protected block, when the window is first shown.
TEST_F(Dravolin, WhatEscapesStartUpIsShownInOneBoxThenExitZero)
{
    const struct {
        const char* Program;
        const char* Box;
    } kStarts[] = {
        {DRAVOLIN_THROWS, "error box: caption=[Dravolin] text=[]"},  // not an Exception: an empty box
        {DRAVOLIN_ABORTS, "error box: caption=[Dravolin] text=[Operation aborted]"},  // no loop to filter it
    };
    for (const auto& start : kStarts) {
        SCOPED_TRACE(start.Program);
        Start(start.Program);
        ASSERT_TRUE(WaitFor([&] { return ErrorBoxIsUp(X, 1); })) << "no error box with the error icon";
        const std::string log = LogText();
        EXPECT_NE(log.find(std::string(start.Box) + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("error box"), log.rfind("error box")) << "one box";
        App.Key("Return");
        EXPECT_EQ(App.WaitForExit(10s), 0);
    }
}

TEST_F(Dravolin, AfterAnErrorBoxTheFocusIsBackOnTheOptionThatHadIt)
{
    StartConverter(DRAVOLIN_FAULTY);
    App.Key("Right");  // OCT takes the focus and the check
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "0", "377"); }));
    App.Click(Centre(kBars[1]));  // its BIN text would fail; in OCT it shows 2
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "2", "375"); }));
    App.Key("Left");  // back to BIN: measuring 00000010 fails
    ASSERT_TRUE(WaitFor([&] { return ErrorBoxIsUp(X, 2); })) << "no error box with the error icon";
    App.Key("Return");
    ASSERT_TRUE(WaitFor([&] { return X.Windows("Dravolin").size() == 1; }));
    App.Key("Right");  // the arrow moves on from BIN, where the focus was
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "2", "375"); }));
    EXPECT_EQ(CheckedOption(Client()), 1);
}

// In this build each activation presses the top bar, so a second OnActivate
// would turn it off again and the labels would go back to 00000000.
TEST_F(Dravolin, MinimisingRestoringAndComingBackFromAnotherWindowChangeNoText)
{
    Start(DRAVOLIN_ACTIVATIONS);
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00000001", "11111110"); }));
    const std::string id = WindowId();
    X.Run("xdotool windowminimize --sync " + id);
    X.Run("xdotool windowactivate --sync " + id);
    std::this_thread::sleep_for(300ms);
    Process other({"xmessage", "-geometry", "+600+100", "otra ventana"}, X.Env());
    ASSERT_TRUE(WaitFor([&] { return !X.Windows("xmessage").empty(); }));
    X.Run("xdotool windowactivate --sync " + X.Run("xdotool search --onlyvisible --name '^xmessage$'"));
    X.Run("xdotool windowactivate --sync " + id);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(X.Run("xdotool getactivewindow"), id + "\n");
    EXPECT_TRUE(ShowsTexts(Client(), "00000001", "11111110"));
    EXPECT_TRUE(BarIs(Client(), kBars[0], kRed));
}

// A screen shorter than 458 plus the window's outer height.
class DravolinOnASmallScreen : public Dravolin {
protected:
    DravolinOnASmallScreen() : Dravolin("1024x768x24") {}
};

TEST_F(DravolinOnASmallScreen, TheWindowOpensAtItsPlacePartlyBelowTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const Point place = *App.FramePlace();
    EXPECT_EQ(place.X, kFormLeft);
    EXPECT_EQ(place.Y, kFormTop);
    const auto client = App.ClientArea();
    EXPECT_EQ(client.Height, kClientHeight);
    EXPECT_GT(client.Y + client.Height + X.FrameExtents(App.Window()).Bottom, 768);
    const Image shot = App.Client(kClientWidth, 768 - client.Y);
    EXPECT_TRUE(BarIs(shot, kBars[0], kWhite)) << "the part on the screen is drawn";
}

}  // namespace

int main(int argc, char** argv)
{
    // This process only draws reference texts: it needs no display, and
    // the programs it starts take theirs from the session.
    std::vector<char*> qtArgs(argv, argv + argc);
    char platform[] = "-platform", offscreen[] = "offscreen";
    qtArgs.insert(qtArgs.begin() + 1, {platform, offscreen});
    int qtArgc = static_cast<int>(qtArgs.size());
    QGuiApplication application(qtArgc, qtArgs.data());
    MakeTheFormFaceKnown();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
