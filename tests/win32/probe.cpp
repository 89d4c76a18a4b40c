// A small Win32 program for checking the Wine test set-up itself: a window
// shaped like the converter's (outer corner at 243, 458, client 211 by 320, a
// single fixed border with the system menu and the minimise and maximise
// boxes), the face colour, one bar, one option button and one text in the
// dialog font. It prints what it measured to stdout and ends with exit code
// 0 however it is closed.

#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
const wchar_t kText[] = L"C\u00e1todo Com\u00fan";

HFONT DialogFont()
{
    LOGFONTW font{};
    font.lfHeight = -11;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(font.lfFaceName, L"MS Sans Serif");
    return CreateFontIndirectW(&font);
}

void Paint(HWND window, HFONT font)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The top bar: a black one-pixel outline filled white.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 80, 24, 80 + 49, 24 + 17);
    SelectObject(dc, font);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutW(dc, 16, 250, kText, lstrlenW(kText));
    EndPaint(window, &paint);
}

HFONT gFont;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(window, gFont);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    gFont = DialogFont();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));       // IDI_APPLICATION
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"DravolinProbe";
    RegisterClassW(&windowClass);

    RECT outer{0, 0, 211, 320};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Probe", kStyle, 243, 458,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance,
                                  nullptr);
    HWND option = CreateWindowExW(0, L"BUTTON", L"BIN", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON, 8, 216,
                                  41, 17, window, nullptr, instance, nullptr);
    SendMessageW(option, WM_SETFONT, reinterpret_cast<WPARAM>(gFont), FALSE);
    ShowWindow(window, show);
    UpdateWindow(window);

    HDC dc = GetDC(window);
    SelectObject(dc, gFont);
    SIZE extent{};
    GetTextExtentPoint32W(dc, kText, lstrlenW(kText), &extent);
    ReleaseDC(window, dc);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::printf("extent %ldx%ld\nclient %ldx%ld at %ld,%ld\nface %d,%d,%d\n", extent.cx, extent.cy, client.right,
                client.bottom, origin.x, origin.y, GetRValue(face), GetGValue(face), GetBValue(face));
    std::fflush(stdout);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(gFont);
    return static_cast<int>(message.wParam);
}
