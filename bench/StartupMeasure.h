#pragma once
// What the start-up benchmarks measure a program by, from outside: a pixel
// of its window turning black, its peak resident size, medians of runs.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
