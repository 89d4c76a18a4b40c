// dpiwindow TITLE [DPI LEFT TOP RIGHT BOTTOM]: finds the top-level window
// titled TITLE and prints what Windows says of it: its client area's size
// and screen origin, and its outer rectangle. With DPI and a rectangle it first sends the window
// WM_DPICHANGED as Windows does when the window moves to a monitor of those
// pixels per inch: DPI in both halves of wParam, and in lParam the address of
// the suggested outer rectangle, written into the window's own process (a
// pointer into this one would mean nothing there). Wine never sends the
// message of itself: this is how the tests move a window to another monitor.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

int Fail(const char* what)
{
    std::fprintf(stderr, "dpiwindow: %s (error %lu)\n", what, GetLastError());
    return 1;
}

// WM_DPICHANGED with the rectangle in the window's process.
bool SendDpiChanged(HWND window, UINT dpi, const RECT& suggested)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool sent = false;
    if (remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
        DWORD_PTR result = 0;
        sent = SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                   SMTO_ABORTIFHUNG, 30000, &result) != 0;
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return sent;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Real pixels, not those Windows would scale for a program that does not know of them.
    SetProcessDPIAware();
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2 && argc != 7) return Fail("usage: dpiwindow TITLE [DPI LEFT TOP RIGHT BOTTOM]");
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) return Fail("no such window");
    if (argc == 7) {
        const UINT dpi = std::wcstoul(argv[2], nullptr, 10);
        const RECT suggested{std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10),
                             std::wcstol(argv[5], nullptr, 10), std::wcstol(argv[6], nullptr, 10)};
        if (!SendDpiChanged(window, dpi, suggested)) return Fail("WM_DPICHANGED was not delivered");
    }
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("client %ldx%ld at %ld,%ld\nouter %ld,%ld %ldx%ld\n", client.right, client.bottom, origin.x,
                origin.y, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
    std::fflush(stdout);
    LocalFree(argv);
    return 0;
}
