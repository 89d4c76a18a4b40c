// Starts the real Dravolin and the bare Qt baseline in turn, on X11 under
// openbox or as Wayland clients of weston at an output scale of 1 or 2, and
// prints the ratios of time to the first painted frame and of peak memory
// (one row of `make bench`'s table), then where Dravolin's start-up time
// goes, step by step, on that platform (startup_phases). No assertions:
// the figures are for reading.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ConverterLook.h"
#include "StartupMeasure.h"
#include "Weston.h"
#include "XSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Sample {
    double Milliseconds = -1;
    double PeakKiB = -1;
};

// Where the programs run, and how their first frame is seen from outside:
// the top bar's outline (client 80, 24) painted black, looked for whenever
// something changes on the screen.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::vector<std::string> Env() const = 0;
    // Whether the window of the program titled TITLE shows its first frame.
    virtual bool Painted(const std::string& title) = 0;
    // Waits until something changes on the screen (ScreenChanges), or 20 ms.
    virtual void AwaitChange() = 0;
    // Waits until no program's window is left on the screen.
    virtual void Cleared() {}
};

class X11Desktop : public Desktop {
public:
    X11Desktop() : FDisplay(XOpenDisplay(FX.Display().c_str())), FChanges(FX.Display())
    {
        if (!FDisplay) throw std::runtime_error("cannot open " + FX.Display());
        XSetErrorHandler(IgnoreErrors);
    }
    ~X11Desktop() override { XCloseDisplay(FDisplay); }
    std::vector<std::string> Env() const override { return FX.Env(); }
    bool Painted(const std::string& title) override
    {
        XSync(FDisplay, False);
        const Window w = FindClient(FDisplay, title);
        return w && Black(FDisplay, w, 80, 24);
    }
    void AwaitChange() override { FChanges.Await(20ms); }

private:
    XSession FX;
    Display* FDisplay;
    ScreenChanges FChanges;
};

// A Wayland window has no X window: the whole screen is read and the
// client area found on it by the first bar's outline, which a client's
// first frame brings whole.
class WaylandDesktop : public Desktop {
public:
    explicit WaylandDesktop(int scale)
        : FX(XSession::Bindings::Off), FWeston(FX, scale), FScale(scale), FChanges(FX.Display())
    {
    }
    std::vector<std::string> Env() const override { return FWeston.SessionEnv(); }
    bool Painted(const std::string&) override { return FindClientOrigin(FX.Screenshot(), FScale).has_value(); }
    void AwaitChange() override { FChanges.Await(20ms); }
    // weston fades a closed window out: the next program's window must not
    // be taken for it.
    void Cleared() override { FWeston.ShowsNoWindow(10s); }

private:
    XSession FX;
    Weston FWeston;
    int FScale;
    ScreenChanges FChanges;
};

Sample Measure(Desktop& desktop, const std::string& program, const std::string& title)
{
    desktop.Cleared();
    Sample sample;
    const auto start = Clock::now();
    Process process({program}, desktop.Env());
    while (Clock::now() - start < 20s) {
        // A change starts a look at once: the frame is timed from the look that finds it.
        const auto looked = Clock::now();
        if (desktop.Painted(title)) {
            sample.Milliseconds = std::chrono::duration<double, std::milli>(looked - start).count();
            break;
        }
        desktop.AwaitChange();
    }
    std::this_thread::sleep_for(300ms);
    sample.PeakKiB = PeakKiB(process.Pid());
    return sample;
}

// One run of startup_phases: each step's name and milliseconds, in order.
std::vector<std::pair<std::string, double>> Phases(const Desktop& desktop, const std::string& program)
{
    const std::string log = "/tmp/dravolin-startup-phases-" + std::to_string(getpid()) + ".txt";
    std::remove(log.c_str());
    Process process({program}, desktop.Env(), log);
    process.Wait(20s);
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
    const std::string platform = argc > 1 ? argv[1] : "";
    if ((argc != 5 && argc != 6) || (platform != "x11" && platform != "wayland-1" && platform != "wayland-2")) {
        std::fprintf(stderr, "usage: startup_bench x11|wayland-1|wayland-2 DRAVOLIN BASELINE STARTUP_PHASES [RUNS]\n");
        return 2;
    }
    const std::string dravolin = argv[2], baseline = argv[3], phasesProgram = argv[4];
    // Two whole tables of 21 pairs gave medians up to 0.04 apart on a
    // machine whose load came and went; 61, as the page's rows take, kept
    // Wayland's within 0.02 in three pairs of tables, and X11's within 0.04.
    // X11's pairs are the quickest to take: twice as many.
    const int runs = argc > 5 ? std::atoi(argv[5]) : platform == "x11" ? 121 : 61;
    std::unique_ptr<Desktop> desktop;
    try {
        if (platform == "x11") desktop = std::make_unique<X11Desktop>();
        else desktop = std::make_unique<WaylandDesktop>(platform == "wayland-1" ? 1 : 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    // The first start reads the programs and their libraries from disk: not timed.
    Measure(*desktop, baseline, "Baseline");
    Measure(*desktop, dravolin, "Dravolin");
    Pairs pairs;
    std::vector<std::string> phaseOrder;
    std::map<std::string, std::vector<double>> phaseMs;
    for (int i = 0; i < runs; ++i) {  // alternating, so both see the same machine
        Sample d, b;
        InTurn(i, [&] { d = Measure(*desktop, dravolin, "Dravolin"); },
               [&] { b = Measure(*desktop, baseline, "Baseline"); });
        if (d.Milliseconds < 0 || b.Milliseconds < 0) {
            std::fprintf(stderr, "startup_bench: %s showed no first frame in 20 s on %s\n",
                         d.Milliseconds < 0 ? "Dravolin" : "the bare Qt window", platform.c_str());
            return 1;
        }
        pairs.Add(d.Milliseconds, b.Milliseconds, d.PeakKiB, b.PeakKiB);
        for (const auto& [name, ms] : Phases(*desktop, phasesProgram)) {
            if (!phaseMs.count(name)) phaseOrder.push_back(name);
            phaseMs[name].push_back(ms);
        }
    }
    PrintRow(platform == "x11" ? "Qt, X11" : "Qt, Wayland at scale " + platform.substr(8), pairs);
    std::printf("where Dravolin's start-up goes on %s, in process (medians of %d runs, ms):\n",
                platform == "x11" ? "X11" : ("Wayland at scale " + platform.substr(8)).c_str(), runs);
    double total = 0;
    for (const std::string& name : phaseOrder) {
        const double ms = Median(phaseMs[name]);
        total += ms;
        std::printf("  %-20s %6.1f\n", name.c_str(), ms);
    }
    std::printf("  %-20s %6.1f\n", "sum", total);
    return 0;
}
