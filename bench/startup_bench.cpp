// Starts the real Dravolin and the bare Qt baseline in turn under one X
// server and prints the ratios of time to first paint and of peak memory,
// then where Dravolin's start-up time goes, step by step (startup_phases).
// No assertions: the figures are for reading.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "StartupMeasure.h"
#include "XSession.h"

namespace {

using Clock = std::chrono::steady_clock;

Window FindClient(Display* display, const std::string& title)
{
    Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    if (clientList == None) return 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 1024, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) != Success || !data)
        return 0;
    Window found = 0;
    for (unsigned long i = 0; i < count && !found; ++i) {
        const Window w = reinterpret_cast<Window*>(data)[i];
        char* name = nullptr;
        if (XFetchName(display, w, &name) && name) {
            if (title == name) found = w;
            XFree(name);
        }
    }
    XFree(data);
    return found;
}

// Time until the top bar's outline (client 80, 24) is painted black.
struct Sample {
    double Milliseconds;
    double PeakKiB;
};

Sample Measure(const XSession& x, Display* display, const std::string& program, const std::string& title)
{
    const auto start = Clock::now();
    Process process({program}, x.Env());
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        XSync(display, False);
        const Window w = FindClient(display, title);
        if (w && Black(display, w, 80, 24)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return {ms, PeakKiB(process.Pid())};
}

// One run of startup_phases: each step's name and milliseconds, in order.
std::vector<std::pair<std::string, double>> Phases(const XSession& x, const std::string& program)
{
    const std::string log = "/tmp/dravolin-startup-phases-" + std::to_string(getpid()) + ".txt";
    std::remove(log.c_str());
    Process process({program}, x.Env(), log);
    process.Wait(std::chrono::seconds(20));
    std::ifstream in(log);
    std::vector<std::pair<std::string, double>> phases;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        double ms = 0;
        if (fields >> name >> ms) phases.emplace_back(name, ms);
    }
    std::remove(log.c_str());
    return phases;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_bench DRAVOLIN BASELINE STARTUP_PHASES\n");
        return 2;
    }
    const int runs = 15;  // the machine is shared: medians of many alternating runs
    XSession x;
    Display* display = XOpenDisplay(x.Display().c_str());
    if (!display) {
        std::fprintf(stderr, "startup_bench: cannot open %s\n", x.Display().c_str());
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    std::vector<double> dravolinMs, baselineMs, dravolinKiB, baselineKiB;
    std::vector<std::string> phaseOrder;
    std::map<std::string, std::vector<double>> phaseMs;
    for (int i = 0; i < runs; ++i) {  // alternating, so both see the same machine
        const Sample d = Measure(x, display, argv[1], "Dravolin");
        const Sample b = Measure(x, display, argv[2], "Baseline");
        dravolinMs.push_back(d.Milliseconds);
        baselineMs.push_back(b.Milliseconds);
        dravolinKiB.push_back(d.PeakKiB);
        baselineKiB.push_back(b.PeakKiB);
        for (const auto& [name, ms] : Phases(x, argv[3])) {
            if (!phaseMs.count(name)) phaseOrder.push_back(name);
            phaseMs[name].push_back(ms);
        }
    }
    XCloseDisplay(display);
    const double dMs = Median(dravolinMs), bMs = Median(baselineMs);
    const double dKiB = Median(dravolinKiB), bKiB = Median(baselineKiB);
    std::printf("start-up over %d runs each (medians)\n", runs);
    std::printf("  time to first paint: Dravolin %.1f ms, bare Qt window %.1f ms, ratio %.2f\n", dMs, bMs, dMs / bMs);
    std::printf("  peak memory:         Dravolin %.0f KiB, bare Qt window %.0f KiB, ratio %.2f\n", dKiB, bKiB,
                dKiB / bKiB);
    std::printf("where Dravolin's start-up goes, in process (medians, ms):\n");
    double total = 0;
    for (const std::string& name : phaseOrder) {
        const double ms = Median(phaseMs[name]);
        total += ms;
        std::printf("  %-20s %6.1f\n", name.c_str(), ms);
    }
    std::printf("  %-20s %6.1f\n", "sum", total);
    return 0;
}
