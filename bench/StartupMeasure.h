#pragma once
// What the start-up benchmarks measure a program by, from outside: a pixel
// of its window turning black, its peak resident size, and the ratios of
// alternating runs against a bare window, reported as one row of
// `make bench`'s table (bench/table).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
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
