#pragma once
// The Qt build of Dravolin as a native Wayland client on weston's desktop
// (Weston.h) inside a fresh Xvfb, at an output scale of 1 or 2. The window
// has no X window of its own: it is found on the screen by the first bar's
// outline (FindClientOrigin). Places and sizes are in the form's logical
// pixels; the client area's pixels come back at that
// size too, one pixel of each SCALE by SCALE block, and the reference texts
// are drawn by Qt at the same device pixel ratio and read back alike.

#include <map>
#include <memory>
#include <optional>

#include "Driver.h"
#include "Weston.h"
#include "XSession.h"

class WaylandDriver : public Driver {
public:
    WaylandDriver(std::string log, int scale);
    ~WaylandDriver() override;

    bool Start(const std::vector<std::string>& args = {}) override;
    // Another build of the program: true once a window of it is seen.
    bool Start(const std::string& program, const std::vector<std::string>& args) override;
    // The box's error icon, the only red on the desktop outside the window.
    std::optional<bool> ErrorBoxUp() const override;
    // Ends weston, as a crash of the compositor or a logout would.
    void EndCompositor() { FCompositor.End(); }
    XSession& X() { return FX; }
    std::vector<std::string> SessionEnv() const { return FCompositor.SessionEnv(); }
    Area ClientArea() const override;
    std::optional<Point> FramePlace() const override { return std::nullopt; }  // weston places it
    Image Client() const override;
    void Click(Point at, int button = 1, int count = 1) override;
    void Press(Point at, int button = 1) override;
    void Release(Point at, int button = 1) override;
    void Key(const std::string& keys) override;
    // Input goes a step at a time here. A storm through weston would add
    // minutes at each scale to this suite, for the same Qt build whose
    // storm runs on X11.
    std::string CannotPlay() const override
    {
        return "the Wayland driver plays input a step at a time; the Qt build's storm runs on X11";
    }
    const Image& Text(const std::string& text) override;
    // screen_reader.py, through AT-SPI on the desktop session's bus. A
    // Wayland client is never told where its window is: Qt reports it at
    // 0,0, and the reader expects that.
    ScreenReading ReadAsAScreenReader() override;
    bool ReaderStartsTheProgram() const override { return true; }
    std::string CannotReadAsAScreenReader() const override { return ""; }
    // The maximise button of the window's own title bar, left of the close
    // button, which restores once maximised.
    void Maximise() override;
    void Restore() override { Maximise(); }
    bool MaximiseOffered() const override { return true; }
    std::string CannotMaximise() const override { return ""; }
    // The close button of the window's own title bar.
    void Close() override;
    int WaitForExit(std::chrono::milliseconds timeout) override;
    std::string Output() const override;
    std::string WhyItDidNotEnd() const override;
    std::chrono::milliseconds StartUpTime() const override { return std::chrono::seconds(15); }

protected:
    // Started for a box, the desktop shows no window of the program's own:
    // there is nothing to wait for but the box.
    bool LaunchForABox(const std::string& program) override
    {
        Launch(program, {});
        return true;
    }

private:
    // Starts the program once no earlier window shows, waiting for nothing.
    void Launch(const std::string& program, const std::vector<std::string>& args);
    Point ScreenPoint(Point at) const;
    // The screen as it is now, with the client area's corner found on it
    // afresh: weston may have moved the window (maximised, restored).
    Image Locate() const;
    void ParkPointer() const;
    // Whether weston has drawn the pointer where ParkPointer put it.
    static bool PointerParkedOn(const Image& screen);

    XSession FX;
    Weston FCompositor;
    int FScale;
    std::string FLog;
    std::unique_ptr<Process> FProcess;
    mutable Point FOrigin{};
    mutable bool FParked = false;  // the pointer was last sent to its parking place
    std::map<std::string, Image> FTexts;
};
