#include "Weston.h"

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "ConverterLook.h"

Weston::Weston(const XSession& x, int scale) : FX(x), FScale(scale)
{
    char dir[] = "/tmp/wayland-XXXXXX";  // mkdtemp makes it 0700, as Wayland wants
    if (!mkdtemp(dir)) throw std::runtime_error("cannot make a runtime folder for weston");
    FRuntimeDir = dir;
    FSocket = "dravolin-" + std::to_string(getpid());
    FProcess = std::make_unique<Process>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + FSocket,
                                 "--scale=" + std::to_string(scale), "--width=" + std::to_string(1280 / scale),
                                 "--height=" + std::to_string(1024 / scale)},
        std::vector<std::string>{"DISPLAY=" + FX.Display(), "XDG_RUNTIME_DIR=" + FRuntimeDir, "WAYLAND_DISPLAY"},
        Log());
    // The desktop is up once weston shows its background: until its shell
    // is ready, weston keeps its output black. It once stayed black about
    // one start in fifteen: its X11 window had been mapped while openbox was
    // still starting, or while the X server started afresh, and waited
    // unmapped. The session now waits for openbox to manage a window, and
    // the server keeps its clients, so weston is started once.
    if (WaitFor([&] { return std::filesystem::exists(FRuntimeDir + "/" + FSocket); }, std::chrono::seconds(30)) &&
        WaitFor([&] { return FX.Screenshot().At(600, 600) != kBlack; }, std::chrono::seconds(15)))
        return;
    // Its folder stays, with the screen beside weston's log.
    const std::string shown = FX.SaveScreen(Log() + "-screen.png");
    FProcess.reset();
    throw std::runtime_error("weston showed no desktop in 15 s; " + shown + "weston wrote (" + Log() + "):\n" +
                             ReadTextFile(Log()));
}

Weston::~Weston()
{
    FProcess.reset();
    std::filesystem::remove_all(FRuntimeDir);
}

std::vector<std::string> Weston::SessionEnv() const
{
    std::vector<std::string> env;
    for (const std::string& entry : FX.Env())
        if (entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
    env.insert(env.end(), {"DISPLAY", "XDG_RUNTIME_DIR=" + FRuntimeDir, "WAYLAND_DISPLAY=" + FSocket,
                           "QT_QPA_PLATFORM=wayland"});
    return env;
}

bool Weston::ShowsNoWindow(std::chrono::milliseconds timeout) const
{
    return WaitFor([&] { return !FindClientOrigin(FX.Screenshot(), FScale); }, timeout);
}

void Weston::End()
{
    kill(FProcess->Pid(), SIGTERM);
    FProcess->Wait(std::chrono::seconds(10));
}
