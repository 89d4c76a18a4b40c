/*
 * Finds a window's pixels per inch and frame thickness, and passes changes of scale to the form.
 * The newer user32 functions are reached through a table of pointers, and each use checks its
 * pointer first. A value of 0 means unknown and leads to the system-wide calculation or to no
 * report.
 */
#include "Win32Dpi.h"

#include "Forms.h"

namespace {

struct DpiFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <class Function>
void Find(HMODULE module, const char* name, Function& function)
{
    // Through a plain function pointer: FARPROC and the real type differ.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const DpiFunctions& Dpi()
{
    // The lookup runs once, on the first call; a function that is not found stays null.
    static const DpiFunctions functions = [] {
        DpiFunctions found;
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        Find(user32, "GetDpiForWindow", found.GetDpiForWindow);
        Find(user32, "AdjustWindowRectExForDpi", found.AdjustWindowRectExForDpi);
        return found;
    }();
    return functions;
}

TRect ToTRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

UINT WindowPixelsPerInch(HWND window)
{
    return window && Dpi().GetDpiForWindow ? Dpi().GetDpiForWindow(window) : 0;
}

TRect FrameAt(DWORD style, DWORD exStyle, UINT dpi)
{
    RECT rect{0, 0, 0, 0};
    if (!dpi || !Dpi().AdjustWindowRectExForDpi || !Dpi().AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The empty rectangle has grown outwards, so left and top are negative: {-3, -26, 3, 3}
    // becomes a thickness of {3, 26, 3, 3}.
    return {-rect.left, -rect.top, rect.right, rect.bottom};
}

void ReportPixelsPerInch(TForm& form, HWND window)
{
    const UINT dpi = WindowPixelsPerInch(window);
    if (!dpi) return;
    RECT outer;
    GetWindowRect(window, &outer);
    form.PixelsPerInchChanged(static_cast<int>(dpi), ToTRect(outer));
}

void DeliverPixelsPerInchChanged(TForm& form, WPARAM wParam, LPARAM lParam)
{
    // The rectangle belongs to the message, so it is copied here while that is being handled.
    form.PixelsPerInchChanged(HIWORD(wParam), ToTRect(*reinterpret_cast<const RECT*>(lParam)));
}
