#pragma once
// What the start-up benchmarks measure a program by, from outside: a pixel
// of its window turning black, its peak resident size, and the ratios of
// alternating runs against a bare window, reported as one row of
// `make bench`'s table (bench/table).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

// Windows may go away while they are probed.
inline int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Whether the pixel at X, Y of the X window is black.
inline bool Black(Display* display, unsigned long window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) == 0;
}

// The top-level window with the exact title TITLE, and of process PID unless
// PID is 0; 0 when there is none. A window the window manager manages is
// in its list (_NET_CLIENT_LIST), inside a frame of its own; one it does
// not (Wine's, which Wine frames itself) is a child of the root.
inline Window FindClient(Display* display, const std::string& title, pid_t pid = 0)
{
    const Window root = DefaultRootWindow(display);
    const auto property = [&](Window w, const char* name, Atom type, unsigned long length) {
        Atom actual;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        const Atom atom = XInternAtom(display, name, True);
        std::vector<unsigned long> values;
        if (atom != None && XGetWindowProperty(display, w, atom, 0, length, False, type, &actual, &format, &count,
                                               &after, &data) == Success && data && format == 32)
            values.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        if (data) XFree(data);
        return values;
    };
    std::vector<unsigned long> candidates = property(root, "_NET_CLIENT_LIST", XA_WINDOW, 1024);
    Window rootAgain, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootAgain, &parent, &children, &count) && children) {
        candidates.insert(candidates.end(), children, children + count);
        XFree(children);
    }
    for (const unsigned long w : candidates) {
        char* name = nullptr;
        bool titled = false;
        if (XFetchName(display, w, &name) && name) {
            titled = title == name;
            XFree(name);
        }
        if (titled && (pid == 0 || property(w, "_NET_WM_PID", XA_CARDINAL, 1) ==
                                       std::vector<unsigned long>{static_cast<unsigned long>(pid)}))
            return w;
    }
    return 0;
}

// Drawing anywhere on a screen, as the X server reports it (DAMAGE on the
// root window), and top-level windows made, mapped or moved (the root's
// substructure): a poll for a first frame waits here, at no cost while the
// program starts, and looks again once something has changed. On drawing
// alone, the Wine row's pairs split 20 ms apart: some first frames were
// seen only at the next timeout.
class ScreenChanges {
public:
    explicit ScreenChanges(const std::string& name) : FDisplay(XOpenDisplay(name.c_str()))
    {
        int event = 0, error = 0;
        if (!FDisplay) throw std::runtime_error("cannot open " + name);
        if (!XDamageQueryExtension(FDisplay, &event, &error)) {
            XCloseDisplay(FDisplay);
            throw std::runtime_error("the X server " + name + " has no DAMAGE extension");
        }
        FDamage = XDamageCreate(FDisplay, DefaultRootWindow(FDisplay), XDamageReportNonEmpty);
        XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureNotifyMask);
        XSync(FDisplay, False);
    }
    ~ScreenChanges()
    {
        XDamageDestroy(FDisplay, FDamage);
        XCloseDisplay(FDisplay);
    }
    ScreenChanges(const ScreenChanges&) = delete;
    ScreenChanges& operator=(const ScreenChanges&) = delete;

    // Returns once something has changed since the last call, or after
    // TIMEOUT.
    void Await(std::chrono::milliseconds timeout)
    {
        pollfd connection{ConnectionNumber(FDisplay), POLLIN, 0};
        if (!XPending(FDisplay)) poll(&connection, 1, static_cast<int>(timeout.count()));
        while (XPending(FDisplay)) {
            XEvent event;
            XNextEvent(FDisplay, &event);
        }
        // What is drawn from here on is reported again.
        XDamageSubtract(FDisplay, FDamage, None, None);
        XFlush(FDisplay);
    }

private:
    Display* FDisplay;
    Damage FDamage = 0;
};

// The process's peak resident size (VmHWM), -1 when it cannot be read.
inline double PeakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return -1;
}

// The value at fraction Q of the sorted values, between neighbours where it
// falls between two: Q 0.5 is the median, 0.25 and 0.75 the quartiles.
inline double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * (values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    if (below + 1 >= values.size()) return values.back();
    return values[below] + (at - below) * (values[below + 1] - values[below]);
}
inline double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

// Runs of a program and of its bare window taken in turn, so that each pair
// saw the same machine: each pair's ratio program / bare, not the ratio of
// the medians, is what a row reports.
struct Pairs {
    std::vector<double> ProgramMs, BareMs, ProgramKiB, BareKiB;

    void Add(double programMs, double bareMs, double programKiB, double bareKiB)
    {
        ProgramMs.push_back(programMs);
        BareMs.push_back(bareMs);
        ProgramKiB.push_back(programKiB);
        BareKiB.push_back(bareKiB);
    }
    static std::vector<double> Ratios(const std::vector<double>& program, const std::vector<double>& bare)
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < program.size(); ++i) ratios.push_back(program[i] / bare[i]);
        return ratios;
    }
};

// Pair number PAIR of a program's start and its bare window's, each first
// in every other pair, so that neither always starts after the other.
template <class Program, class Bare>
void InTurn(int pair, Program program, Bare bare)
{
    if (pair % 2 == 0) {
        program();
        bare();
    } else {
        bare();
        program();
    }
}

// One row of the table: "row|NAME|" then, for time and then memory, the
// program's and the bare window's medians and the paired ratios' median
// and quartiles, then the number of pairs. bench/table reads these lines;
// everything else a benchmark prints is for reading as it is.
inline void PrintRow(const std::string& name, const Pairs& pairs)
{
    const auto part = [](const std::vector<double>& program, const std::vector<double>& bare) {
        const std::vector<double> ratios = Pairs::Ratios(program, bare);
        std::printf("|%.1f|%.1f|%.3f|%.3f|%.3f", Median(program), Median(bare), Median(ratios),
                    Quantile(ratios, 0.25), Quantile(ratios, 0.75));
    };
    std::printf("row|%s", name.c_str());
    part(pairs.ProgramMs, pairs.BareMs);
    part(pairs.ProgramKiB, pairs.BareKiB);
    std::printf("|%zu\n", pairs.ProgramMs.size());
    std::fflush(stdout);
}
