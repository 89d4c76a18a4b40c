#include "WineDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

WineDriver::WineDriver(WinePrefix prefix, std::string program, std::string textshot, std::string log)
    : FPrefix(std::move(prefix)), FProgram(std::move(program)), FTextshot(std::move(textshot)), FLog(std::move(log))
{
}

bool WineDriver::Start(const std::string& exe, const std::vector<std::string>& args)
{
    FProcess.reset();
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

void WineDriver::Key(const std::string& keys) { FX.Key(keys); }

void WineDriver::Play(const std::vector<Input>& input) { FX.Play(input, ScreenPoint({0, 0}), FLog + ".xdo"); }

const Image& WineDriver::Text(const std::string& text)
{
    auto found = FTexts.find(text);
    if (found == FTexts.end())
        found = FTexts.emplace(text, WindowsText(FX, FPrefix, FTextshot, text, ::testing::TempDir())).first;
    return found->second;
}

void WineDriver::Close()
{
    if (FProcess && FWindow) FProcess->Close(FWindow);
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
