#pragma once
// Dravolin.exe under Wine on X11: the run's shared Wine prefix, a fresh
// Xvfb with openbox binding no keys (Wine frames and closes its windows
// itself), input through xdotool, and reference texts drawn by Windows'
// own GDI (the textshot helper). The Windows tests reach the X session and
// the window through it for what only they check.

#include <map>
#include <memory>

#include "ConverterLook.h"
#include "Driver.h"
#include "Wine.h"

class WineDriver : public Driver {
public:
    // PROGRAM is the Dravolin.exe that Start runs; its output goes to LOG.
    WineDriver(WinePrefix prefix, std::string program, std::string textshot, std::string log);

    bool Start(const std::vector<std::string>& args = {}) override { return Start(FProgram, args); }
    // Another build of the program.
    bool Start(const std::string& exe, const std::vector<std::string>& args) override;
    std::optional<bool> ErrorBoxUp() const override { return ErrorBoxIsUp(FX, FBoxOnly ? 1 : 2); }
    std::optional<std::string> WindowIcon() const override { return FX.WindowIcon(FWindow); }
    Area ClientArea() const override;
    std::optional<Point> FramePlace() const override;
    Image Client() const override;
    void Click(Point at, int button = 1, int count = 1) override;
    void Press(Point at, int button = 1) override;
    void Release(Point at, int button = 1) override;
    // The keys go to the window, as on a desktop whose window manager
    // manages Wine's windows (see GiveTheFocusBack).
    void Key(const std::string& keys) override;
    void Play(const std::vector<Input>& input) override;
    std::string CannotPlay() const override { return ""; }
    const Image& Text(const std::string& text) override;
    // The msaa_client helper reads the running window through MSAA from a
    // process of its own, as a Windows screen reader does.
    ScreenReading ReadAsAScreenReader() override;
    std::string CannotReadAsAScreenReader() const override { return ""; }
    // Alt+F4 to the window, which Wine hands to the program.
    // The system menu's Maximize and Restore.
    void Maximise() override;
    void Restore() override;
    bool MaximiseOffered() const override { return true; }
    std::string CannotMaximise() const override { return ""; }
    void Close() override;
    int WaitForExit(std::chrono::milliseconds timeout) override;
    std::string Output() const override;
    // Wine's programs are not ours to trace: the screen, and what the
    // window manager and the window say of focus.
    std::string WhyItDidNotEnd() const override;
    // A Wine program's first painting can take seconds on a loaded machine.
    std::chrono::milliseconds StartUpTime() const override { return std::chrono::seconds(30); }

    XSession& X() { return FX; }
    unsigned long Window() const { return FWindow; }
    Point ScreenPoint(Point at) const;

protected:
    // The box is the program's first window, titled as the form is.
    bool LaunchForABox(const std::string& exe) override { return Start(exe, {}); }

private:
    void GiveTheFocusBack();

    XSession FX{XSession::Bindings::Off};
    WinePrefix FPrefix;
    std::string FProgram, FTextshot, FLog;
    std::unique_ptr<WineProgram> FProcess;
    unsigned long FWindow = 0;
    // Each text costs a Wine program's run: drawn once for the whole test program.
    static inline std::map<std::string, Image> FTexts;
};
