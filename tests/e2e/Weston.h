#pragma once
// weston, the reference Wayland desktop, on its X11 backend inside an X
// session's Xvfb, at an output scale of 1 or 2: a real Wayland desktop with
// a seat, so xdotool's input on the Xvfb reaches its clients, and the
// screen's pixels are read from the Xvfb.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "XSession.h"

class Weston {
public:
    // Up once its desktop shows; throws, with weston's log, when it does not.
    Weston(const XSession& x, int scale);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // A Wayland session's environment: the X session's bus, weston's socket
    // and no X display, as a program and a screen reader get it.
    std::vector<std::string> SessionEnv() const;
    // Ends weston, as a crash of the compositor or a logout would.
    void End();
    std::string Log() const { return FRuntimeDir + "/weston.log"; }
    // Waits until no converter's window shows on the desktop: weston fades
    // a closed window out, and the next program's window must not be taken
    // for it. False when one still shows after TIMEOUT.
    bool ShowsNoWindow(std::chrono::milliseconds timeout) const;

private:
    const XSession& FX;
    int FScale;
    std::string FRuntimeDir, FSocket;
    std::unique_ptr<Process> FProcess;
};
