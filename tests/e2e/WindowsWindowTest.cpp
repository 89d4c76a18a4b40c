// The real Dravolin.exe under Wine in a real X server, driven by xdotool and
// checked from screenshots; the expected text pixels are drawn by Windows
// itself (the textshot helper), not by our canvas.

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "ConverterLook.h"
#include "Wine.h"

namespace {

using namespace std::chrono_literals;

const WinePrefix kPrefix{WINE_PREFIX};

class DravolinExe : public ::testing::Test {
protected:
    void Start(const char* exe = DRAVOLIN_EXE, const std::vector<std::string>& args = {})
    {
        App = std::make_unique<WineProgram>(X, kPrefix, exe, args, Log);
        Window = App->Window("Dravolin");
        ASSERT_NE(Window, 0u) << "no window; it wrote:\n" << ReadTextFile(Log);
    }
    void StartConverter(const char* exe = DRAVOLIN_EXE, const std::vector<std::string>& args = {})
    {
        Start(exe, args);
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00000000", "11111111"); }, 30s))
            << "the first activation did not fill the code lines";
    }

    XSession::Geometry ClientGeometry() const { return ClientArea(X.WindowGeometry(Window)); }
    Image Client() const
    {
        const auto client = ClientGeometry();
        return X.Screenshot().Crop(client.X, client.Y, kClientWidth, kClientHeight);
    }
    Point At(int x, int y) const
    {
        const auto client = ClientGeometry();
        return {client.X + x, client.Y + y};
    }
    Point Centre(const Bar& bar) const { return At(bar.Left + bar.Width / 2, bar.Top + bar.Height / 2); }

    // TEXT as Windows draws it in the form's font; each text is asked for once.
    const Image& Text(const std::string& text)
    {
        auto found = Texts.find(text);
        if (found == Texts.end())
            found = Texts.emplace(text, WindowsText(X, kPrefix, TEXTSHOT_EXE, text, ::testing::TempDir())).first;
        return found->second;
    }
    bool ShowsTexts(const Image& client, const std::string& cathode, const std::string& anode)
    {
        return TextShows(client, kCathodePanelTop, 88, Text(cathode), true) &&
               TextShows(client, kAnodePanelTop, 88, Text(anode), true);
    }

    void CloseAndExpectZero()
    {
        App->Close(Window);
        EXPECT_EQ(App->Wait(30s), 0);
    }

    void SetUp() override { std::remove(Log.c_str()); }

    XSession X{XSession::Bindings::Off};
    std::string Log = ::testing::TempDir() + "dravolin-exe-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    std::unique_ptr<WineProgram> App;
    unsigned long Window = 0;
    static inline std::map<std::string, Image> Texts;
};

TEST_F(DravolinExe, OpensAtItsPlaceWithWhiteBarsBinCheckedAndTheDarkDigitsCodes)
{
    StartConverter();
    const auto outer = X.WindowGeometry(Window);
    EXPECT_EQ(outer.X, kFormLeft);
    EXPECT_EQ(outer.Y, kFormTop);
    const auto client = ClientArea(outer);
    EXPECT_EQ(client.Width, kClientWidth);
    EXPECT_EQ(client.Height, kClientHeight);
    const Image shot = Client();
    for (const Bar& bar : kBars) EXPECT_TRUE(BarIs(shot, bar, kWhite)) << bar.Name;
    EXPECT_EQ(CheckedOption(shot), 0);
    EXPECT_TRUE(TextShows(shot, kCathodePanelTop, 8, Text("Cátodo Común"), false));
    EXPECT_TRUE(TextShows(shot, kAnodePanelTop, 8, Text("Ánodo Común"), false));
    EXPECT_EQ(shot.At(100, 10), kFace);
    CloseAndExpectZero();
}

TEST_F(DravolinExe, PressesToggleTheirBarAndOptionsAndKeysChooseTheBase)
{
    StartConverter();
    const struct {
        int Bar, Button, Count;
        const char *Cathode, *Anode;
    } kPresses[] = {{2, 1, 1, "00000100", "11111011"}, {2, 3, 1, "00000000", "11111111"},
                    {0, 2, 1, "00000001", "11111110"}, {6, 3, 1, "01000001", "10111110"},
                    {6, 1, 2, "01000001", "10111110"}};  // a double click toggles twice
    for (const auto& press : kPresses) {
        SCOPED_TRACE(std::string(kBars[press.Bar].Name) + " button " + std::to_string(press.Button));
        X.Click(Centre(kBars[press.Bar]), press.Button, press.Count);
        std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), press.Cathode, press.Anode); }));
    }
    Image shot = Client();
    EXPECT_EQ(BarColours(shot), (std::vector<Rgb>{kRed, kWhite, kWhite, kWhite, kWhite, kWhite, kRed}));
    EXPECT_TRUE(BarIs(shot, kBars[0], kRed));

    // A press in a gap changes nothing.
    X.Click(At(76, 30));
    X.Click(At(100, 300));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Client() == shot);

    X.Click(At(152 + 6, 216 + 8));  // HEX
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "41", "be"); }));
    EXPECT_EQ(CheckedOption(Client()), 3);
    // Pressed on OCT but released away from it: nothing changes.
    X.MoveTo(At(56 + 6, 216 + 8));
    X.Press(1);
    X.MoveTo(At(100, 300));
    X.Release(1);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(CheckedOption(Client()), 3);

    // Tab stays on the checked option; the arrows check the next.
    X.Key("Tab");
    X.Key("shift+Tab");
    const struct {
        const char* Key;
        int Checked;
        const char *Cathode, *Anode;
    } kSteps[] = {{"Right", 0, "01000001", "10111110"}, {"Down", 1, "101", "276"}, {"Left", 0, "01000001", "10111110"},
                  {"Up", 3, "41", "be"}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.Key);
        X.Key(step.Key);
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), step.Cathode, step.Anode); }));
        EXPECT_EQ(CheckedOption(Client()), step.Checked);
    }
    CloseAndExpectZero();
}

TEST_F(DravolinExe, MaximiseKeepsTheControlsInPlaceAndRestoreReturnsToItsPlace)
{
    StartConverter();
    X.Click(Centre(kBars[3]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00001000", "11110111"); }));
    const Image before = Client();
    X.Key("alt+space");
    X.Key("x");  // the system menu's Maximize
    ASSERT_TRUE(WaitFor([&] { return X.WindowGeometry(Window).Width > 1000; })) << "not maximised";
    std::this_thread::sleep_for(500ms);
    const auto maximised = X.WindowGeometry(Window);
    const Image screen = X.Screenshot();
    // The client area starts below the caption; the window's border is off screen.
    const int top = maximised.Y + kFixedFrame.Top, left = maximised.X + kFixedFrame.Left;
    ASSERT_GE(left, 0);
    EXPECT_TRUE(screen.Crop(left, top, kClientWidth, kClientHeight) == before) << "the controls moved";
    for (Point p : {Point{600, 300}, Point{1000, 800}, Point{1200, 60}})
        EXPECT_EQ(screen.At(left + p.X, top + p.Y), kFace) << p.X << "," << p.Y << ": face colour, no scroll bar";
    X.Key("alt+space");
    X.Key("r");  // Restore
    ASSERT_TRUE(
        WaitFor([&] { return X.WindowGeometry(Window).X == kFormLeft && X.WindowGeometry(Window).Y == kFormTop; }));
    const auto restored = ClientArea(X.WindowGeometry(Window));
    EXPECT_EQ(restored.Width, kClientWidth);
    EXPECT_EQ(restored.Height, kClientHeight);
    EXPECT_TRUE(Client() == before);
    CloseAndExpectZero();
}

TEST_F(DravolinExe, ArgumentsChangeNothingAndClosingEndsWithExitCodeZero)
{
    StartConverter(DRAVOLIN_EXE, {"/s", "--reverse", "HEX"});
    const Image withArguments = Client();
    CloseAndExpectZero();
    StartConverter();
    EXPECT_TRUE(Client() == withArguments);
    CloseAndExpectZero();
}

// ---- error paths, in the test-only builds ----

TEST_F(DravolinExe, AnErrorInAHandlerShowsOneBoxAndTheFocusComesBack)
{
    StartConverter(DRAVOLIN_FAULTY_EXE);
    X.Click(Centre(kBars[1]));  // its code text fails to be measured
    ASSERT_TRUE(WaitFor([&] { return ErrorBoxIsUp(X, 2); }, 30s)) << "no error box with the error icon";
    EXPECT_NE(ReadTextFile(Log).find("error box: caption=[Dravolin] text=[Sin memoria para el texto]"), std::string::npos);
    X.Click(Centre(kBars[0]));  // the window is disabled while the box is up
    X.Key("Return");            // OK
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
    X.Click(At(20, 20));
    X.Key("Right");
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "2", "375"); }));
    EXPECT_EQ(BoxesIn(ReadTextFile(Log)), 1);
    CloseAndExpectZero();
}

TEST_F(DravolinExe, AnAbortInAHandlerShowsNothing)
{
    StartConverter(DRAVOLIN_FAULTY_EXE);
    X.Click(Centre(kBars[2]));
    ASSERT_TRUE(WaitFor([&] { return BarIs(Client(), kBars[2], kRed); }));
    X.Click(Centre(kBars[4]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(Client(), "00010100", "11101011"); }));
    EXPECT_EQ(X.Windows("Dravolin").size(), 1u);
    EXPECT_EQ(BoxesIn(ReadTextFile(Log)), 0);
    CloseAndExpectZero();
}

TEST_F(DravolinExe, AStartWithoutTheFormDefinitionShowsABoxNamingItAndExitsZero)
{
    Start(DRAVOLIN_FORMLESS_EXE);
    ASSERT_TRUE(WaitFor([&] { return ErrorBoxIsUp(X, 1); }, 30s)) << "no error box with the error icon";
    EXPECT_NE(ReadTextFile(Log).find("error box: caption=[Dravolin] text=[Resource TFORM1 not found]"), std::string::npos)
        << ReadTextFile(Log);
    X.Key("Return");
    EXPECT_EQ(App->Wait(30s), 0);
}

// The icon Wine gives the X window, as xprop prints it.
std::string IconOf(const XSession& x, unsigned long window)
{
    return x.Run("xprop -id " + std::to_string(window) + " _NET_WM_ICON");
}

TEST_F(DravolinExe, WithoutItsIconTheWindowShowsTheSystemsDefault)
{
    StartConverter();
    const std::string ours = IconOf(X, Window);
    EXPECT_NE(ours.find("Icon (32 x 32)"), std::string::npos) << ours;
    CloseAndExpectZero();
    StartConverter(DRAVOLIN_ICONLESS_EXE);
    const std::string fallback = IconOf(X, Window);
    EXPECT_NE(fallback.find("Icon ("), std::string::npos) << "no icon at all: " << fallback;
    EXPECT_NE(fallback, ours);
    CloseAndExpectZero();
}

}  // namespace
