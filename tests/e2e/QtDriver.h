#pragma once
// The Qt build of Dravolin on X11: a fresh Xvfb with openbox, input through
// xdotool, screenshots through ImageMagick, and reference texts drawn by
// Qt's own QPainter in a QFont the test sets up itself. The Qt tests reach
// the X session and the window through it for what only X11 has.

#include <map>
#include <memory>

#include "ConverterLook.h"
#include "Driver.h"
#include "XSession.h"

class QtDriver : public Driver {
public:
    // A session on Xvfb's screen WIDTHxHEIGHTxDEPTH; the program's output goes to LOG.
    explicit QtDriver(std::string log, const std::string& screen = "1280x1024x24",
                      XSession::Bindings bindings = XSession::Bindings::Openbox,
                      XSession::Bus bus = XSession::Bus::Private);

    bool Start(const std::vector<std::string>& args = {}) override;
    // Another build of the program, with more variables in its environment.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env);
    bool Start(const std::string& program, const std::vector<std::string>& args) override
    {
        return Start(program, args, {});
    }
    std::optional<bool> ErrorBoxUp() const override { return ErrorBoxIsUp(FX, FBoxOnly ? 1 : 2); }
    std::optional<std::string> WindowIcon() const override { return FX.WindowIcon(FWindow); }
    Area ClientArea() const override;
    std::optional<Point> FramePlace() const override;
    Image Client() const override;
    // The client area's top left part of this size, for a window scaled beyond its designed size.
    Image Client(int width, int height) const;
    void Click(Point at, int button = 1, int count = 1) override;
    void Press(Point at, int button = 1) override;
    void Release(Point at, int button = 1) override;
    void Key(const std::string& keys) override;
    void Play(const std::vector<Input>& input) override;
    // Only in a session whose window manager binds no button. One that
    // does (openbox grabs every button over a window, to focus and raise
    // it) freezes the pointer at each press until it lets the press
    // through, and the X server then hands a release that came during the
    // freeze to the program at the pointer's next place instead of where it
    // happened (seen with xinput test-xi2: the XTEST device's release is
    // right, the core pointer's is not). No hand is that fast; a batch is,
    // and a drag off an option would be judged at the wrong place. Without
    // bindings the window manager still places and activates the window,
    // and closes it on request.
    std::string CannotPlay() const override;
    const Image& Text(const std::string& text) override;
    // screen_reader.py, through AT-SPI on the session's own bus.
    ScreenReading ReadAsAScreenReader() override;
    bool ReaderStartsTheProgram() const override { return true; }
    std::string CannotReadAsAScreenReader() const override { return ""; }
    // Alt+F4, which openbox binds; without its bindings, the close a taskbar asks for.
    void Maximise() override;
    void Restore() override { FX.RequestMaximised(FWindow, false); }
    std::string CannotMaximise() const override { return ""; }
    void Close() override;
    int WaitForExit(std::chrono::milliseconds timeout) override;
    std::string Output() const override;
    std::string WhyItDidNotEnd() const override;
    std::chrono::milliseconds StartUpTime() const override { return std::chrono::seconds(10); }

    XSession& X() { return FX; }
    unsigned long Window() const { return FWindow; }
    pid_t Pid() const { return FProcess ? FProcess->Pid() : 0; }
    // A client point on the screen.
    Point ScreenPoint(Point at) const;

protected:
    // The box is the program's first window, titled as the form is.
    bool LaunchForABox(const std::string& program) override { return Start(program, {}); }

private:
    XSession FX;
    XSession::Bindings FBindings;
    std::string FLog;
    std::unique_ptr<Process> FProcess;
    unsigned long FWindow = 0;
    std::map<std::string, Image> FTexts;
};

// Once the QGuiApplication exists, before any text is drawn: the form's
// face "MS Sans Serif" known to Qt, from Debian's fonts-wine when the
// system's fonts lack it.
void MakeTheFormFaceKnown();
