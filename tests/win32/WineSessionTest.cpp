// The Wine set-up that the Windows end-to-end tests stand on, checked with a
// small Win32 program: the prefix's classic desktop (place, frame, face
// colour, the dialog font's metrics), finding and closing a Wine window,
// maximise and restore, Windows' own text pixels for comparing labels, and
// the same address layout on every start.

#include <gtest/gtest.h>

#include <sstream>

#include "ConverterLook.h"
#include "Wine.h"

namespace {

using namespace std::chrono_literals;

const WinePrefix kPrefix{WINE_PREFIX};

// A text file that a Windows program wrote, with Unix line ends.
std::string ReadFile(const std::string& name)
{
    std::string lines = ReadTextFile(name);
    std::erase(lines, '\r');
    return lines;
}

// Where the heap of process PID begins, from its memory map; 0 when it has none.
unsigned long HeapStart(pid_t pid)
{
    std::istringstream maps(ReadTextFile("/proc/" + std::to_string(pid) + "/maps"));
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("[heap]")) return std::stoul(line.substr(0, line.find('-')), nullptr, 16);
    return 0;
}

class WineSession : public ::testing::Test {
protected:
    void Start()
    {
        std::remove(Log.c_str());
        Probe = std::make_unique<WineProgram>(X, kPrefix, PROBE_EXE, std::vector<std::string>{}, Log);
        Window = Probe->Window("Probe");
        ASSERT_NE(Window, 0u) << "no window; the probe wrote:\n" << ReadFile(Log);
        // It prints its measures once it is shown.
        ASSERT_TRUE(WaitFor([&] { return ReadFile(Log).find("face") != std::string::npos; }, 30s));
    }

    // The probe's client area on the screen, read from the X window.
    XSession::Geometry Client() const { return ClientArea(X.WindowGeometry(Window)); }

    // Closed by Alt+F4, it ends with exit code 0.
    void CloseAndExpectZero()
    {
        Probe->Close(Window);
        EXPECT_EQ(Probe->Wait(30s), 0);
    }

    XSession X{XSession::Bindings::Off};
    std::string Log = ::testing::TempDir() + "wine-probe-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    std::unique_ptr<WineProgram> Probe;
    unsigned long Window = 0;
};

TEST_F(WineSession, WindowOpensWhereWindowsPutsItWithTheClassicLookAndClosesWithAltF4)
{
    Start();
    const auto outer = X.WindowGeometry(Window);
    EXPECT_EQ(outer.X, kFormLeft);
    EXPECT_EQ(outer.Y, kFormTop);
    const auto client = ClientArea(outer);
    EXPECT_EQ(client.Width, kClientWidth);
    EXPECT_EQ(client.Height, kClientHeight);
    // What the program itself measured agrees with what X shows. Wine may
    // write lines of its own into the same log.
    const std::string report = ReadFile(Log);
    std::ostringstream expected;
    expected << "extent 70x13\nclient " << kClientWidth << "x" << kClientHeight << " at " << client.X << ","
             << client.Y << "\nface 212,208,200\n";
    EXPECT_NE(report.find(expected.str()), std::string::npos) << report;

    const Image shot = X.Screenshot();
    EXPECT_EQ(shot.At(client.X + 180, client.Y + 100), kFace);
    EXPECT_EQ(shot.At(client.X + 80, client.Y + 24), kBlack) << "the bar's outline";
    EXPECT_EQ(shot.At(client.X + 81, client.Y + 25), kWhite) << "the bar's inside";
    CloseAndExpectZero();
}

// Laid out at random, the loader's heap now and then covers the page that
// Wine maps at 0x7ffe0000 for every process, and the program ends with exit
// status 1 before it runs. Started the same way twice, its heap begins at
// the same address, well below that page.
TEST_F(WineSession, EveryStartLaysOutTheProgramTheSameWay)
{
    unsigned long heaps[2] = {};
    for (unsigned long& heap : heaps) {
        Start();
        heap = HeapStart(Probe->Pid());
        CloseAndExpectZero();
    }
    ASSERT_NE(heaps[0], 0u) << "the probe has no heap in /proc/" << Probe->Pid() << "/maps";
    EXPECT_EQ(heaps[0], heaps[1]);
    EXPECT_LT(heaps[0], 0x7ffe0000ul - (32ul << 20)) << std::hex << "heap at 0x" << heaps[0];
}

TEST_F(WineSession, TextDrawnByTheProgramMatchesTextDrawnByWindows)
{
    Start();
    const Image expected = WindowsText(X, kPrefix, TEXTSHOT_EXE, "Cátodo Común", ::testing::TempDir());
    ASSERT_EQ(expected.Width, 70);
    ASSERT_EQ(expected.Height, 13);
    const auto client = Client();
    const Image shot = X.Screenshot();
    EXPECT_TRUE(shot.Crop(client.X + 16, client.Y + 250, 70, 13) == expected);
    // A neighbouring place does not match: the comparison sees the glyphs.
    EXPECT_FALSE(shot.Crop(client.X + 17, client.Y + 250, 70, 13) == expected);
    CloseAndExpectZero();
}

TEST_F(WineSession, MaximisesFromTheTitleBarAndRestoresFromTheSystemMenu)
{
    Start();
    const auto normal = X.WindowGeometry(Window);
    const Point caption{normal.X + 60, normal.Y + 10};
    X.Click(caption, 1, 2);
    ASSERT_TRUE(WaitFor([&] { return X.WindowGeometry(Window).Width > normal.Width; })) << "not maximised";
    // The frame lies just off the screen; the client area fills it below the caption.
    const auto maximised = ClientArea(X.WindowGeometry(Window));
    EXPECT_EQ(maximised.X, 0);
    EXPECT_EQ(maximised.Width, 1280);
    EXPECT_EQ(maximised.Y + maximised.Height, 1024);
    const Image shot = X.Screenshot();
    EXPECT_EQ(shot.At(maximised.X + 80, maximised.Y + 24), kBlack) << "the bar keeps its place";
    EXPECT_EQ(shot.At(maximised.X + 1000, maximised.Y + 900), kFace);

    X.Run("xdotool key alt+space");
    X.Run("sleep 0.5");
    X.Key("r");  // Restore
    ASSERT_TRUE(WaitFor([&] { return X.WindowGeometry(Window).Width == normal.Width; })) << "not restored";
    const auto restored = X.WindowGeometry(Window);
    EXPECT_EQ(restored.X, kFormLeft);
    EXPECT_EQ(restored.Y, kFormTop);
    EXPECT_EQ(restored.Height, normal.Height);
    CloseAndExpectZero();
}

}  // namespace
