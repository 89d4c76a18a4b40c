#include "WineDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

WineDriver::WineDriver(WinePrefix prefix, std::string program, std::string textshot, std::string log)
    : FPrefix(std::move(prefix)), FProgram(std::move(program)), FTextshot(std::move(textshot)), FLog(std::move(log))
{
}

bool WineDriver::Start(const std::string& exe, const std::vector<std::string>& args)
{
    FProcess.reset();
    FBoxOnly = false;
    std::remove(FLog.c_str());
    FProcess = std::make_unique<WineProgram>(FX, FPrefix, exe, args, FLog);
    FWindow = FProcess->Window("Dravolin");
    return FWindow != 0;
}

// Wine frames the window itself: the X window is the outer rectangle.
Driver::Area WineDriver::ClientArea() const
{
    const auto client = ::ClientArea(FX.WindowGeometry(FWindow));
    return {client.X, client.Y, client.Width, client.Height};
}

std::optional<Point> WineDriver::FramePlace() const
{
    const auto outer = FX.WindowGeometry(FWindow);
    return Point{outer.X, outer.Y};
}

Point WineDriver::ScreenPoint(Point at) const
{
    const Area client = ClientArea();
    return {client.X + at.X, client.Y + at.Y};
}

Image WineDriver::Client() const
{
    const Area area = ClientArea();
    return FX.Screenshot().Crop(area.X, area.Y, area.Width, area.Height);
}

void WineDriver::Click(Point at, int button, int count) { FX.Click(ScreenPoint(at), button, count); }

void WineDriver::Press(Point at, int button)
{
    FX.MoveTo(ScreenPoint(at));
    FX.Press(button);
}

void WineDriver::Release(Point at, int button)
{
    FX.MoveTo(ScreenPoint(at));
    FX.Release(button);
}

// Wine places and focuses its own windows here (the test prefix turns its
// window management off), so openbox knows none of them. When a focused
// Wine window goes, an error box say, the X focus falls back to the root
// and openbox hands it to its own window. Wine sets it on the box's owner at
// about the same moment. When Wine's request comes first, openbox's takes
// the focus from it, Wine is told and makes no window active, and a click
// would make it active again. When openbox's comes first, the X server
// drops Wine's, whose time is older, and Wine keeps the window active with
// no key reaching it and nothing a click changes. A desktop that manages
// Wine's windows offers the owner the focus (WM_TAKE_FOCUS), on which Wine
// makes it active and focuses it; the driver does the same, whichever came
// first, and says so in the test's output.
void WineDriver::GiveTheFocusBack()
{
    if (!FWindow || !FX.WindowManagerHoldsTheFocus()) return;
    std::cout << "wine driver: the window manager held the keyboard focus; offered to the window" << std::endl;
    if (!FX.OfferFocus(FWindow)) std::cout << "wine driver: the window did not take the focus" << std::endl;
}

void WineDriver::Key(const std::string& keys)
{
    GiveTheFocusBack();
    FX.Key(keys);
}

void WineDriver::Play(const std::vector<Input>& input) { FX.Play(input, ScreenPoint({0, 0}), FLog + ".xdo"); }

Driver::ScreenReading WineDriver::ReadAsAScreenReader()
{
    const std::string tree = ::testing::TempDir() + "dravolin-msaa-tree.txt";
    const std::string log = ::testing::TempDir() + "dravolin-msaa.log";
    std::remove(tree.c_str());
    std::remove(log.c_str());
    WineProgram reader(FX, FPrefix, MSAA_CLIENT_EXE, {tree, WINDOW_TSV}, log);
    const bool passed = reader.Wait(std::chrono::seconds(120)) == 0;
    return {passed, ReadTextFile(tree), ReadTextFile(log)};
}

const Image& WineDriver::Text(const std::string& text)
{
    auto found = FTexts.find(text);
    if (found == FTexts.end())
        found = FTexts.emplace(text, WindowsText(FX, FPrefix, FTextshot, text, ::testing::TempDir())).first;
    return found->second;
}

void WineDriver::Maximise()
{
    Key("alt+space");
    Key("x");
}

void WineDriver::Restore()
{
    Key("alt+space");
    Key("r");
}

void WineDriver::Close()
{
    if (!FProcess || !FWindow) return;
    GiveTheFocusBack();
    FProcess->Close(FWindow);
}

int WineDriver::WaitForExit(std::chrono::milliseconds timeout) { return FProcess ? FProcess->Wait(timeout) : -1; }

std::string WineDriver::Output() const { return ReadTextFile(FLog); }

std::string WineDriver::WhyItDidNotEnd() const
{
    if (!FProcess) return "";
    const std::string window = std::to_string(FWindow);
    return FX.SaveScreen(FLog + "-screen.png") + "the window " + window + ":\n" +
           FX.Run("xprop -id " + window + " WM_HINTS WM_PROTOCOLS _NET_WM_STATE") + "active and focused:\n" +
           FX.Run("xprop -root _NET_ACTIVE_WINDOW") + FX.Run("xdotool getwindowfocus") + "\n" +
           FX.Run("xwininfo -root -children");
}
