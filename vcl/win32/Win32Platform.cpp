/*
 * Gathers the arguments WinMain expects from the running process and hands the common start-up a
 * new widgetset, the program's path and a call to WinMain.
 */
#include "Win32Platform.h"

#include "Startup.h"
#include "Win32Text.h"
#include "WinMain.h"

namespace {

// The command line behind the program's name, as Windows gives it to WinMain.
LPSTR CommandTail()
{
    // The result points into the process's own command line, so nothing is freed. For "C:\a
    // b\p.exe" /x, with the quotes, it points at /x.
    char* text = GetCommandLineA();
    const bool quoted = *text == '"';
    if (quoted) ++text;
    while (*text && (quoted ? *text != '"' : *text > ' ')) ++text;
    if (quoted && *text == '"') ++text;
    while (*text && *text <= ' ') ++text;
    return text;
}

int StartShow()
{
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    // wShowWindow means something only when its flag is set.
    return info.dwFlags & STARTF_USESHOWWINDOW ? info.wShowWindow : SW_SHOWDEFAULT;
}

std::string ModuleFileName()
{
    std::wstring path(MAX_PATH, L'\0');
    // The returned length cuts off the unused zeros.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return ToUtf8(path);
}

}  // namespace

int RunPlatform(const std::function<std::unique_ptr<TWin32Widgetset>(HINSTANCE)>& makeWidgetset)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const LPSTR commandTail = CommandTail();
    const int show = StartShow();
    return RunApplication(makeWidgetset(instance), ModuleFileName(),
                          [&] { return WinMain(instance, nullptr, commandTail, show); });
}
