// The baseline for the Windows program's start-up: a bare Win32 window with
// the same seventeen controls at the same places, written directly against
// the API. The bars and the labels are painted by their parents, the option
// buttons are system buttons and the panels are bordered child windows, as
// in the real program; the texts are those shown after the first refresh.

#include <windows.h>

namespace {

// WinMain registers one window class for the form and one for the panels, builds the window tree
// and runs the message loop. FormProc draws the bars from kBars, and PanelProc draws the pair of
// texts its panel's child id selects from kPanelTexts, so bars and labels have no windows of their
// own. The panels share gFont, which must exist before they paint and outlive them.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Edges, not sizes: the first bar, 49 by 17 at 80, 24, ends at 129, 41. Rectangle leaves out the
// right and bottom edges, so the drawn size is exactly that.
const RECT kBars[] = {{80, 24, 129, 41},   {136, 48, 153, 97}, {136, 128, 153, 177}, {80, 184, 129, 201},
                      {56, 128, 73, 177}, {56, 48, 73, 97},   {80, 104, 129, 121}};
const wchar_t* const kPanelTexts[][2] = {{L"C\u00e1todo Com\u00fan", L"00000000"},
                                         {L"\u00c1nodo Com\u00fan", L"11111111"}};
HFONT gFont;

void PaintText(HDC dc, int x, int y, const wchar_t* text)
{
    TextOutW(dc, x, y, text, lstrlenW(text));
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The pen draws the outline and the brush the fill; stock objects need no deleting.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        for (const RECT& bar : kBars) Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        // Makes GetMessageW return 0, which ends WinMain's loop with exit code 0.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // The id is the 0 or 1 given at creation and is used unchecked, so another panel needs its
        // own row in kPanelTexts.
        const auto texts = kPanelTexts[GetWindowLongPtrW(panel, GWLP_ID)];
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(panel, &paint);
        SelectObject(dc, gFont);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // Client coordinates start inside the one-pixel border, so this is 9, 11 from the panel's
        // outer corner.
        PaintText(dc, 8, 10, texts[0]);
        PaintText(dc, 88, 10, texts[1]);
        EndPaint(panel, &paint);
        return 0;
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

void Register(HINSTANCE instance, const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));       // IDI_APPLICATION
    // A system colour index is passed plus one, so that index 0 differs from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -11;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(logFont.lfFaceName, L"MS Sans Serif");
    gFont = CreateFontIndirectW(&logFont);
    Register(instance, L"BaselineForm", FormProc);
    Register(instance, L"BaselinePanel", PanelProc);

    RECT outer{0, 0, 211, 320};
    // Grows the client size to the outer size; left and top turn negative, hence the differences
    // below.
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    HWND form = CreateWindowExW(0, L"BaselineForm", L"Baseline", kStyle, 243, 458, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    const wchar_t* const bases[] = {L"BIN", L"OCT", L"DEC", L"HEX"};
    for (int i = 0; i < 4; ++i) {
        HWND option = CreateWindowExW(0, L"BUTTON", bases[i], WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON |
                                      (i == 0 ? WS_TABSTOP : 0), 8 + 48 * i, 216, 41, 17, form, nullptr,
                                      instance, nullptr);
        SendMessageW(option, WM_SETFONT, reinterpret_cast<WPARAM>(gFont), FALSE);
        if (i == 0) SendMessageW(option, BM_SETCHECK, BST_CHECKED, 0);
    }
    for (int i = 0; i < 2; ++i)
        CreateWindowExW(0, L"BaselinePanel", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 240 + 40 * i, 193, 33, form,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(i)), instance, nullptr);
    ShowWindow(form, show);
    UpdateWindow(form);

    MSG message;
    // Stops on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(gFont);
    return static_cast<int>(message.wParam);
}
