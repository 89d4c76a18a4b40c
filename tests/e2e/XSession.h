#pragma once
// A real X server (Xvfb) with a light window manager (openbox), the real
// executable in it, real input through xdotool and screenshots to check.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Image.h"
#include "Input.h"
#include "Process.h"

// Starts an X server (Xvfb) on a free display with the screen
// WIDTHxHEIGHTxDEPTH, kept in SERVER, and returns the display's name (":N").
// The server keeps its state when its last client leaves.
std::string StartXServer(std::unique_ptr<Process>& server, const std::string& screen);

class XSession {
public:
    // Openbox's own key and mouse bindings, or none: Windows programs under
    // Wine handle Alt+F4 and the title bar themselves, and a binding of the
    // window manager would take the key first. The screen is Xvfb's
    // WIDTHxHEIGHTxDEPTH.
    enum class Bindings { Openbox, Off };
    // Every desktop session has a D-Bus session bus of its own, and so does
    // this one by default, whatever bus (or none) the tests were started
    // with. NoBus is a machine without one: a build server, a terminal login.
    enum class Bus { Private, NoBus };
    explicit XSession(Bindings bindings = Bindings::Openbox, const std::string& screen = "1280x1024x24",
                      Bus bus = Bus::Private);
    ~XSession();

    const std::string& Display() const { return FDisplay; }
    // Ends this session's own X server, as a logout or a crash would.
    void EndServer();
    // What a program started in this session takes: its display and its
    // session bus (with no accessibility bus inherited from the caller's
    // desktop), for Process's extraEnv.
    std::vector<std::string> Env() const;

    // Runs a command in the session and returns what it printed.
    std::string Run(const std::string& command) const;
    // The whole screen as it is now. Cheap enough to poll for a frame: the
    // pixels come through shared memory where the server offers it.
    Image Screenshot() const;
    // Saves the whole screen as a PNG at PATH for a failure's report, and
    // returns the line that says where it is (or that it could not be saved).
    std::string SaveScreen(const std::string& path) const;
    // The X resources programs started from now on read, as xrdb would set them.
    void SetResources(const std::string& resources) const;

    // The visible top-level windows with this exact title.
    std::vector<unsigned long> Windows(const std::string& title) const;
    // Screen origin and size of the window: the client area of a window that
    // the window manager frames, the whole outer window of one that Wine
    // frames itself.
    struct Geometry {
        int X, Y, Width, Height;
    };
    Geometry WindowGeometry(unsigned long window) const;
    // The window manager's frame round the client area.
    struct Extents {
        int Left, Right, Top, Bottom;
    };
    Extents FrameExtents(unsigned long window) const;
    // A window's icons (_NET_WM_ICON) as xprop prints them: a line
    // "Icon (W x H):" for each size, then its pixels.
    std::string WindowIcon(unsigned long window) const
    {
        return Run("xprop -id " + std::to_string(window) + " _NET_WM_ICON");
    }

    // Whether the window manager's own window (the one it names on the root
    // as _NET_SUPPORTING_WM_CHECK) has the keyboard focus: where openbox
    // puts it when the focus falls back to no window it manages.
    bool WindowManagerHoldsTheFocus() const;
    // Offers a window the keyboard focus as a window manager does, by the
    // WM_TAKE_FOCUS message, and waits until it has taken it.
    bool OfferFocus(unsigned long window) const;

    // Asks the window manager, as a pager or a keyboard shortcut would, to
    // add (or remove) the maximised state of a window: _NET_WM_STATE.
    void RequestMaximised(unsigned long window, bool maximised) const;
    // Asks the window manager to close a window, as a taskbar would: the
    // window gets WM_DELETE_WINDOW whatever keys the manager binds.
    void RequestClose(unsigned long window) const;

    void MoveTo(Point at) const;
    void Click(Point at, int button = 1, int count = 1) const;
    void Press(int button) const;
    void Release(int button) const;
    void Key(const std::string& keys) const;
    // Plays the whole batch as one xdotool script, written to the file
    // SCRIPT, with nothing waited for between its steps: client points are
    // offset by ORIGIN, the client area's top left on the screen. A double
    // click's two clicks are 30 ms apart.
    void Play(const std::vector<Input>& input, Point origin, const std::string& script) const;

private:
    // Whether the window manager has managed a window of ours within the
    // timeout: its start-up is over.
    bool ManagesAWindow(std::chrono::milliseconds timeout) const;

    std::string FDisplay, FDir, FBusAddress;
    std::unique_ptr<Process> FServer, FBus, FWindowManager;
    // The connection and buffer screenshots are read through, made by the
    // first one and closed before the server ends.
    class ScreenGrab;
    mutable std::unique_ptr<ScreenGrab> FGrab;
};
