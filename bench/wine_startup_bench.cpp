// Starts a Windows program and the bare Win32 baseline in turn under Wine, in
// one X server and one prefix whose wineserver is already up, and prints the
// ratios program / baseline of the time to the first painted bar and of the
// peak working set: one row of `make bench`'s table. No assertions: the
// figures are for reading.
//
// The first painted bar is seen from outside, with no help from the program:
// the pixel of the top bar's outline (client 80, 24) turning black. The peak
// working set is the Wine process's peak resident size (VmHWM), read once
// the window has painted and settled, just before Alt+F4 closes it.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StartupMeasure.h"
#include "Wine.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Sample {
    double Milliseconds = -1;
    double PeakKiB = -1;
};

// The window is looked for through Xlib, whenever something changes on the
// screen: a tool run for each look (xdotool), every millisecond, took more
// of the two cores than the programs it waited for.
Sample Measure(const XSession& x, Display* display, ScreenChanges& changes, const WinePrefix& prefix,
               const std::string& exe, const std::string& title)
{
    Sample sample;
    const auto start = Clock::now();
    WineProgram program(x, prefix, exe);
    unsigned long window = 0;
    while (Clock::now() - start < 60s && program.Running()) {
        // A change starts a look at once: the bar is timed from the look that finds it.
        const auto looked = Clock::now();
        XSync(display, False);
        if (!window) window = FindClient(display, title, program.Pid());
        // Client 80, 24 in the outer X window, which Wine frames itself.
        if (window && Black(display, window, kFixedFrame.Left + 80, kFixedFrame.Top + 24)) {
            sample.Milliseconds = std::chrono::duration<double, std::milli>(looked - start).count();
            break;
        }
        changes.Await(20ms);
    }
    if (sample.Milliseconds < 0) {
        std::fprintf(stderr, "wine_startup_bench: %s showed no bar in %s\n", exe.c_str(), title.c_str());
        return sample;
    }
    std::this_thread::sleep_for(300ms);
    sample.PeakKiB = PeakKiB(program.Pid());
    program.Close(window);
    if (program.Wait(30s) != 0) std::fprintf(stderr, "wine_startup_bench: %s did not end with 0\n", exe.c_str());
    return sample;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: wine_startup_bench PREFIX PROGRAM.exe BASELINE.exe [TITLE [RUNS]]\n"
                             "  PREFIX's wineserver must be up (tests/win32/wine-fixture setup)\n");
        return 2;
    }
    const WinePrefix prefix{argv[1]};
    const std::string program = argv[2], baseline = argv[3];
    const std::string title = argc > 4 ? argv[4] : "Dravolin";
    // Twice the pairs of the other rows (bench/startup_bench.cpp): under
    // Wine the paired ratios spread wider (quartiles 0.89 to 1.10), and two
    // tables of 61 pairs gave medians 0.04 apart.
    const int runs = argc > 5 ? std::atoi(argv[5]) : 121;
    XSession x(XSession::Bindings::Off);
    Display* display = XOpenDisplay(x.Display().c_str());
    if (!display) {
        std::fprintf(stderr, "wine_startup_bench: cannot open %s\n", x.Display().c_str());
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    ScreenChanges changes(x.Display());
    // The first program on the server starts Wine's services: not timed.
    Measure(x, display, changes, prefix, baseline, "Baseline");
    Pairs pairs;
    for (int i = 0; i < runs; ++i) {  // alternating, so both see the same machine
        Sample p, b;
        InTurn(i, [&] { p = Measure(x, display, changes, prefix, program, title); },
               [&] { b = Measure(x, display, changes, prefix, baseline, "Baseline"); });
        if (p.Milliseconds < 0 || b.Milliseconds < 0) return 1;
        pairs.Add(p.Milliseconds, b.Milliseconds, p.PeakKiB, b.PeakKiB);
    }
    XCloseDisplay(display);
    PrintRow("Win32, " + std::filesystem::path(program).filename().string() + " under Wine", pairs);
    return 0;
}
