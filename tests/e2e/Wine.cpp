/*
 * Runs Windows programs under Wine inside an X session and finds and closes their windows through
 * the session's command-line tools. A WineProgram starts its process on construction, and its
 * process id then ties an X window to it. The registry change and the text drawing use the same
 * class: each runs a helper, waits up to 60 s and throws with the helper's log if it fails. A
 * WineProgram keeps only a reference to the session, which must outlive it.
 */
#include "Wine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

std::vector<std::string> WinePrefix::Env() const
{
    // Wine's own messages stay off unless DRAVOLIN_WINEDEBUG asks for some
    // (+ole,+oleacc, say) to find out why a test failed.
    const char* debug = std::getenv("DRAVOLIN_WINEDEBUG");
    // Wine takes only an absolute prefix.
    return {"WINEPREFIX=" + std::filesystem::absolute(Path).string(), "WINEARCH=win64",
            std::string("WINEDEBUG=") + (debug ? debug : "-all"), "WINEDLLOVERRIDES=mscoree,mshtml=",
            // Arguments reach the program as UTF-16 through the locale's code set.
            "LC_ALL=C.UTF-8"};
}

namespace {

std::vector<std::string> Environment(const XSession& x, const WinePrefix& prefix)
{
    auto env = x.Env();
    const auto wine = prefix.Env();
    env.insert(env.end(), wine.begin(), wine.end());
    return env;
}

std::vector<std::string> Command(const std::string& exe, const std::vector<std::string>& args)
{
    std::vector<std::string> command{WINE_FIXED_LAYOUT, exe};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

}  // namespace

WineProgram::WineProgram(const XSession& x, const WinePrefix& prefix, const std::string& exe,
                         const std::vector<std::string>& args, const std::string& log)
    : X(x), FProcess(Command(exe, args), Environment(x, prefix), log)
{
}

unsigned long WineProgram::Window(const std::string& title, std::chrono::milliseconds timeout)
{
    unsigned long found = 0;
    // The whole output of xprop is compared, newline included, so process 123 does not match a
    // window of process 1234.
    const std::string pid = "_NET_WM_PID(CARDINAL) = " + std::to_string(Pid()) + "\n";
    WaitFor(
        [&] {
            for (const unsigned long window : X.Windows(title))
                if (X.Run("xprop -id " + std::to_string(window) + " _NET_WM_PID") == pid) {
                    found = window;
                    return true;
                }
            // A program that has ended will show no window, so the wait stops early and 0 is
            // returned.
            return !Running();
        },
        timeout);
    return found;
}

void WineProgram::Close(unsigned long window) const
{
    // One xdotool command does both steps, so the key follows the activation. The --sync wait
    // could go on without end, hence the 10 s limit. The result is not checked: only waiting for
    // the exit tells whether the program closed.
    X.Run("timeout 10 xdotool windowactivate --sync " + std::to_string(window) + " key alt+F4");
}

void SetPixelsPerInch(const XSession& x, const WinePrefix& prefix, int pixelsPerInch, const std::string& log)
{
    WineProgram reg(x, prefix, "reg",
                    {"add", "HKCC\\Software\\Fonts", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                     std::to_string(pixelsPerInch), "/f"},
                    log);
    // A timeout gives -1 and so throws too.
    if (reg.Wait(std::chrono::seconds(60)) != 0)
        throw std::runtime_error("reg could not set LogPixels to " + std::to_string(pixelsPerInch) + ": " +
                                 ReadTextFile(log));
}

XSession::Geometry ClientArea(const XSession::Geometry& outer)
{
    const Frame& frame = kFixedFrame;
    // An outer rectangle of 206x125 at (100, 50) gives a client area of 200x100 at (103, 72).
    return {outer.X + frame.Left, outer.Y + frame.Top, outer.Width - frame.Left - frame.Right,
            outer.Height - frame.Top - frame.Bottom};
}

Image WindowsText(const XSession& x, const WinePrefix& prefix, const std::string& textshot, const std::string& text,
                  const std::string& work)
{
    static int count = 0;
    // The process id keeps test programs sharing the folder apart, the counter the calls within
    // one.
    const std::string file = work + "/text-" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".ppm";
    WineProgram helper(x, prefix, textshot, {file, text}, file + ".log");
    const int status = helper.Wait(std::chrono::seconds(60));
    if (status != 0)
        throw std::runtime_error("textshot failed for \"" + text + "\": " +
                                 (status < 0 ? std::string("it did not end in 60 s")
                                             : "exit status " + std::to_string(status)) +
                                 ", its output: \"" + ReadTextFile(file + ".log") + "\"");
    std::ifstream in(file, std::ios::binary);
    std::stringstream data;
    data << in.rdbuf();
    return ReadPpm(data.str());
}
