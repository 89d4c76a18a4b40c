#include "Weston.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "ConverterLook.h"

Weston::Weston(const XSession& x, int scale) : FX(x)
{
    char dir[] = "/tmp/wayland-XXXXXX";  // mkdtemp makes it 0700, as Wayland wants
    if (!mkdtemp(dir)) throw std::runtime_error("cannot make a runtime folder for weston");
    FRuntimeDir = dir;
    FSocket = "dravolin-" + std::to_string(getpid());
    // weston's whole output stayed black, with nothing in its log, about one
    // start in fifteen while another suite ran on the same two cores: its
    // X11 window had been mapped while openbox was still starting, and
    // waited unmapped (XSession::ManagesAWindow, which the session now
    // waits for). A desktop that is not up in 15 s all the same is started
    // again, up to three times, each new start logged to the test's output.
    std::string logs;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::filesystem::remove(FRuntimeDir + "/" + FSocket);
        FProcess = std::make_unique<Process>(
            std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + FSocket,
                                     "--scale=" + std::to_string(scale), "--width=" + std::to_string(1280 / scale),
                                     "--height=" + std::to_string(1024 / scale)},
            std::vector<std::string>{"DISPLAY=" + FX.Display(), "XDG_RUNTIME_DIR=" + FRuntimeDir, "WAYLAND_DISPLAY"},
            Log());
        // The desktop is up once weston shows its background: until its
        // shell is ready, weston keeps its output black.
        if (WaitFor([&] { return std::filesystem::exists(FRuntimeDir + "/" + FSocket); }, std::chrono::seconds(30)) &&
            WaitFor([&] { return FX.Screenshot().At(600, 600) != kBlack; }, std::chrono::seconds(15)))
            return;
        FProcess.reset();
        std::fprintf(stderr, "weston showed no desktop in 15 s (start %d); starting it again\n", attempt);
        logs += "attempt " + std::to_string(attempt) + ":\n" + ReadTextFile(Log());
    }
    std::filesystem::remove_all(FRuntimeDir);
    throw std::runtime_error("weston showed no desktop in three starts:\n" + logs);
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

void Weston::End()
{
    kill(FProcess->Pid(), SIGTERM);
    FProcess->Wait(std::chrono::seconds(10));
}
