#pragma once
// One platform's hands and eyes on the real program, for the scenarios that
// every platform runs alike (Scenarios.cpp). A driver starts the shipped
// program, presses and types where a user would, reads back the client
// area's pixels, and draws a text the way that platform itself draws it, so
// that labels can be compared pixel for pixel without our own painting code.
//
// Every place is in client coordinates: 0,0 is the client area's top left,
// as the form's definition lays it out. Each call asks the platform afresh
// (a window manager may still be placing the window). A driver owns
// whatever its platform needs (an X server, a Wine prefix's programs, a
// compositor, a browser) and ends it when it is destroyed.
//
// Drivers today: QtDriver (the Qt build on X11, Xvfb with openbox, input
// through xdotool), WaylandDriver (the Qt build as a native client of
// weston, at an output scale), WineDriver (Dravolin.exe under Wine on X11)
// and WebDriver (the browser build's page in headless chromium). A new
// platform is one more class and one more INSTANTIATE_TEST_SUITE_P line;
// no scenario changes. A driver whose platform has no screen of its own
// (a browser page) reports the page's coordinates as the screen's.
//
// The storm of random events plays its input in batches (Play): QtDriver
// and WineDriver play them as xdotool scripts, WebDriver in parts
// played on the page. A driver that cannot says why (CannotPlay), and the
// storm is skipped there with that reason: WaylandDriver, and any driver
// that does not say otherwise.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Image.h"
#include "Input.h"
#include "Process.h"

class Driver {
public:
    virtual ~Driver() = default;

    // Starts the shipped program with these arguments, after any earlier one
    // of this driver has ended; true once its main window is on the screen.
    virtual bool Start(const std::vector<std::string>& args = {}) = 0;

    // Starts another build of the program the same way: a test-only one
    // (ProbeMain.cpp) whose path the platform gives (Platform::Faulty).
    virtual bool Start(const std::string& /*program*/, const std::vector<std::string>& /*args*/)
    {
        throw std::logic_error("this driver starts no other build");
    }
    // Starts a build that shows a box and no window of its own (one without
    // the form's definition, Platform::Formless); true once the box is up,
    // within StartUpTime. ErrorBoxUp then looks for that box alone.
    bool StartForABox(const std::string& program)
    {
        const bool launched = LaunchForABox(program);
        FBoxOnly = true;
        return launched && WaitFor([&] { return ErrorBoxUp().value_or(false); }, StartUpTime());
    }
    // The window's icons as the desktop reads them (XSession::WindowIcon),
    // to compare and to find a size in; none where the driver reads none.
    virtual std::optional<std::string> WindowIcon() const { return std::nullopt; }
    // Whether an error box is up: a window with the error icon where the
    // driver sees the program's windows (X11's own, Wine's), red outside the
    // form's bars and title bar on a Wayland desktop, the page's dialog.
    virtual std::optional<bool> ErrorBoxUp() const { return std::nullopt; }

    // Where the client area is on the screen, and its size.
    struct Area {
        int X, Y, Width, Height;
    };
    virtual Area ClientArea() const = 0;
    // The window's outer top left corner on the screen, frame included:
    // the place the form's definition gives it. None where the desktop
    // places every window itself (Wayland).
    virtual std::optional<Point> FramePlace() const = 0;
    // The client area's pixels as they are now.
    virtual Image Client() const = 0;

    // Button 1 (left), 2 (middle) or 3 (right) pressed and released at a
    // client point, `count` times in quick succession: 2 is a double click.
    virtual void Click(Point at, int button = 1, int count = 1) = 0;
    // The pointer moves to a client point and presses or releases there: a
    // press at one point released at another is a drag.
    virtual void Press(Point at, int button = 1) = 0;
    virtual void Release(Point at, int button = 1) = 0;
    // Keys as xdotool names them, one chord: "Tab", "shift+Tab", "Right",
    // "Return". A driver whose platform names keys otherwise translates.
    virtual void Key(const std::string& keys) = 0;

    // Plays the whole batch in one go, as fast as the platform takes it,
    // waiting for the program nowhere between its steps: what a storm of
    // events needs to be quick. Returns once the platform has all of it; the
    // program may still be working through it.
    virtual void Play(const std::vector<Input>& /*input*/) { throw std::logic_error(CannotPlay()); }
    // Why this driver cannot Play, for a scenario to give as its reason to
    // skip; empty when it can.
    virtual std::string CannotPlay() const { return "this driver plays no batch of input"; }
    // Whether Tab from the form's last tab stop leaves the form (a page's
    // does, for the rest of the page) rather than going round it.
    virtual bool TabLeavesTheForm() const { return false; }
    // Whether a press at this client point is the program's alone; where it
    // is not (a page's selectable texts), the storm presses elsewhere.
    virtual bool PressReachesTheProgramAt(Point /*at*/) const { return true; }
    // Whether a key chord is the program's; where it is not (a browser's own
    // shortcuts, as Ctrl+Tab to the next tab), the storm presses others.
    virtual bool KeyReachesTheProgram(const std::string& /*keys*/) const { return true; }

    // A screen reader's turn with the running program (AT-SPI on Linux,
    // MSAA under Wine): it reads every control's role, name, states and
    // place as tests/window.tsv says, presses a bar and checks an option by
    // their default actions, and hears the new codes announced. Passed is
    // whether every check of the reader held, Tree the tree as it read it,
    // Log what it wrote. Where the reader starts the program itself
    // (ReaderStartsTheProgram: it must see the window open), it ends it too;
    // otherwise the program must be running.
    struct ScreenReading {
        bool Passed = false;
        std::string Tree, Log;
    };
    virtual ScreenReading ReadAsAScreenReader() { throw std::logic_error(CannotReadAsAScreenReader()); }
    virtual bool ReaderStartsTheProgram() const { return false; }
    // Why this driver has no screen reader, for a scenario to give as its
    // reason to skip; empty when it has one.
    virtual std::string CannotReadAsAScreenReader() const { return "this driver has no screen reader"; }

    // TEXT in the form's font ("MS Sans Serif", 11 pixels, no smoothing) in
    // the window text colour on the face colour, drawn by the platform's own
    // text drawing into an image exactly as large as the platform measures
    // it: what a label showing TEXT must look like.
    virtual const Image& Text(const std::string& text) = 0;

    // Maximises the window as its user would, and restores it: through the
    // system menu under Wine, the title bar's button on Wayland; on X11, where
    // openbox offers no maximise for a window of fixed size, a user's ways of
    // asking all the same (a _NET_WM_STATE request, a double click on the
    // title bar).
    virtual void Maximise() { throw std::logic_error(CannotMaximise()); }
    virtual void Restore() { throw std::logic_error(CannotMaximise()); }
    // Whether the desktop maximises this window, which cannot be resized.
    virtual bool MaximiseOffered() const { return false; }
    // Why this driver cannot Maximise, for a scenario to give as its reason
    // to skip; empty when it can.
    virtual std::string CannotMaximise() const { return "this driver maximises no window"; }
    // Closes the window as its user would (Alt+F4, the window's close).
    virtual void Close() = 0;
    // The program's exit code once it has ended, -1 when it has not ended
    // within the timeout; asked again, the same code.
    virtual int WaitForExit(std::chrono::milliseconds timeout) = 0;
    // What the program printed since it was last started, for failure messages.
    virtual std::string Output() const = 0;
    // For the failure message of a program that did not end when closed:
    // where a picture of the screen went and where the program's threads
    // are. Empty where the driver cannot tell.
    virtual std::string WhyItDidNotEnd() const { return ""; }

    // Where the platforms differ in what a scenario may expect, said here
    // rather than in the scenarios: how long the program may take from
    // Start to its first painting.
    virtual std::chrono::milliseconds StartUpTime() const = 0;

protected:
    // Starts the build for StartForABox; false when it is plainly not
    // running (on X11 and under Wine, no window titled as the form came: the
    // box is titled so).
    virtual bool LaunchForABox(const std::string& /*program*/)
    {
        throw std::logic_error("this driver starts no build that shows only a box");
    }
    // Started for a box: there is no form window. A Start clears it.
    bool FBoxOnly = false;
};

// A platform for the scenarios' INSTANTIATE_TEST_SUITE_P: its name (the
// test names' last part) and how to make a fresh driver for one test; and,
// where the storm needs its driver made otherwise, how to make that one
// (on X11, a window manager that binds no button: see QtDriver::CannotPlay).
// Unset, the storm takes Make's.
struct Platform {
    std::string Name;
    std::function<std::unique_ptr<Driver>()> Make;
    std::function<std::unique_ptr<Driver>()> MakeForStorm = {};
    // What this machine lacks for the platform (a build not made, a program
    // not installed), or "": its scenarios are skipped, saying so.
    std::function<std::string()> Missing = {};
    // The platform's test-only build whose handlers fail (ProbeMain.cpp):
    // measuring bar b's binary text alone throws, bar c's handler aborts,
    // and every error box is written to its output as well, as
    // "error box: caption=[CAPTION] text=[TEXT]"; started with
    // "--shape-cases", it draws the bars a to e in the shape cases
    // (ProbeWidgetset.h). Its program, or the page's site. Where it is empty or not built, its scenarios are skipped,
    // saying so.
    std::string Faulty = {};
    // The platform's test-only build without the form's definition: it shows
    // a box naming what it lacks, then ends with 0. Empty where there is
    // none, and the scenario is skipped, saying so.
    std::string Formless = {};
    // The platform's test-only build without the program's icon, where its
    // driver reads window icons: the desktop gives the window its default.
    std::string Iconless = {};
};

inline void PrintTo(const Platform& platform, std::ostream* out) { *out << platform.Name; }
