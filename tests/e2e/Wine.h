#pragma once
// Windows programs under Wine in an XSession: the prefix that the test run
// made (see tests/win32/make-prefix), a program started in it, its top-level
// window and its exit code, and text drawn by Windows itself to compare a
// program's painting with.
//
// With the classic desktop's settings Wine draws the window frame itself
// and places its windows without the window manager, so the X window of a
// top-level window is its outer rectangle, where Windows puts it.

#include <chrono>
#include <string>
#include <vector>

#include "XSession.h"

struct WinePrefix {
    std::string Path;
    // Everything a Wine process needs to run in this prefix and no other.
    std::vector<std::string> Env() const;
};

// The frame that Windows' classic scheme gives a window with a caption and a
// fixed single border (no sizing border, no menu bar): outer minus client.
struct Frame {
    int Left, Top, Right, Bottom;
};
inline constexpr Frame kFixedFrame{3, 22, 3, 3};

class WineProgram {
public:
    // `wine EXE ARGS...` in the session, through tests/win32/wine-fixed-layout;
    // its output goes to LOG, never to a pipe (the services it may start
    // would hold the pipe open).
    WineProgram(const XSession& x, const WinePrefix& prefix, const std::string& exe,
                const std::vector<std::string>& args = {}, const std::string& log = "/dev/null");

    // Its visible top-level window with this exact title, 0 when none came in
    // time. Wine sets _NET_WM_PID to the process that `wine` became.
    unsigned long Window(const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Alt+F4 to that window, as a user closes it: the key goes to the program,
    // not to the window manager.
    void Close(unsigned long window) const;
    // The exit code, or -1 when it did not end in time.
    int Wait(std::chrono::milliseconds timeout) { return FProcess.Wait(timeout); }
    bool Running() { return FProcess.Running(); }
    pid_t Pid() const { return FProcess.Pid(); }

private:
    const XSession& X;
    Process FProcess;
};

// The pixels per inch of the prefix's screen (LogPixels) for programs
// started from now on, as the display settings set them; LOG takes what
// Wine prints. The test prefix starts at 96.
void SetPixelsPerInch(const XSession& x, const WinePrefix& prefix, int pixelsPerInch, const std::string& log);

// Where the client area of a window with the fixed frame is on the screen.
XSession::Geometry ClientArea(const XSession::Geometry& outer);

// TEXT as Windows draws it in the dialog font, on the face colour in the
// window text colour of the prefix's scheme, by the textshot helper; WORK is
// a folder for the image file.
Image WindowsText(const XSession& x, const WinePrefix& prefix, const std::string& textshot, const std::string& text,
                  const std::string& work);
