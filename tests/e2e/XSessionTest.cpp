// The harness's own X server, checked where a fault of it once showed as
// tests that failed now and then.

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "XSession.h"

// After the test framework: Xlib's macros (None, Bool) would break it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A session's first clients come and go before its window manager stays
// connected. A server that started afresh each time one left turned away a
// client connecting at that moment, and dropped what had been set.
TEST(XServer, KeepsWhatWasSetAndTakesNewClientsAfterItsLastClientLeaves)
{
    std::unique_ptr<Process> server;
    const std::string name = StartXServer(server, "320x240x24");

    ::Display* first = XOpenDisplay(name.c_str());
    ASSERT_NE(first, nullptr) << "cannot open " << name;
    const long value = 1234;
    XChangeProperty(first, DefaultRootWindow(first), XInternAtom(first, "_DRAVOLIN_KEPT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XCloseDisplay(first);
    // Time for the server to see the client go, as it would between two polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    ::Display* second = XOpenDisplay(name.c_str());
    ASSERT_NE(second, nullptr) << name << " turned a new client away after its last client left";
    const Atom kept = XInternAtom(second, "_DRAVOLIN_KEPT", True);
    long found = 0;
    if (kept != None) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(second, DefaultRootWindow(second), kept, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data) {
            if (items == 1) found = *reinterpret_cast<const long*>(data);
            XFree(data);
        }
    }
    XCloseDisplay(second);
    EXPECT_EQ(found, value) << "the server started afresh when its last client left";
}
