#include "Win32Widgetset.h"


#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Text.h"
#include "Win32Windows.h"

namespace {

DWORD ChildStyle(const TWinControl& control)
{
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (control.Visible()) style |= WS_VISIBLE;
    if (!control.Enabled()) style |= WS_DISABLED;
    if (control.TabStop()) style |= WS_TABSTOP;
    return style;
}

// Win32 failed to make a window: say which and why.
[[noreturn]] void RaiseLastError(const std::string& what)
{
    throw Exception(what + " failed (Windows error " + std::to_string(GetLastError()) + ")");
}

}  // namespace

TWin32Widgetset::TWin32Widgetset(HINSTANCE instance) : FInstance(instance), FMeasureDC(CreateCompatibleDC(nullptr)) {}

TWin32Widgetset::~TWin32Widgetset()
{
    for (auto& [control, window] : FHandles) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    for (auto& [control, window] : FHandles)
        if (IsWindow(window) && !GetParent(window)) DestroyWindow(window);
    for (auto& [key, font] : FFonts) DeleteObject(font);
    for (auto& [color, brush] : FBrushes) DeleteObject(brush);
    DeleteDC(FMeasureDC);
}

TWin32Widgetset& Win32Widgetset() { return static_cast<TWin32Widgetset&>(Widgetset()); }

COLORREF TWin32Widgetset::ToColorRef(TColor color)
{
    if ((color & clSystemColor) == clSystemColor) return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color & 0xFFFFFF);  // both are 0x00BBGGRR
}

HBRUSH TWin32Widgetset::Brush(TColor color)
{
    auto& brush = FBrushes[color];
    if (!brush) brush = CreateSolidBrush(ToColorRef(color));
    return brush;
}

HFONT TWin32Widgetset::Font(const TFont& font)
{
    auto& handle = FFonts[{font.Name(), font.Height(), font.Style(), font.Charset()}];
    if (!handle) {
        LOGFONTW description{};
        description.lfHeight = font.Height();
        description.lfWeight = font.Style() & fsBold ? FW_BOLD : FW_NORMAL;
        description.lfItalic = font.Style() & fsItalic ? TRUE : FALSE;
        description.lfUnderline = font.Style() & fsUnderline ? TRUE : FALSE;
        description.lfStrikeOut = font.Style() & fsStrikeOut ? TRUE : FALSE;
        description.lfCharSet = static_cast<BYTE>(font.Charset());
        description.lfQuality = DEFAULT_QUALITY;
        const std::wstring face = ToUtf16(font.Name());
        face.copy(description.lfFaceName, LF_FACESIZE - 1);
        handle = CreateFontIndirectW(&description);
        if (!handle) RaiseLastError("CreateFontIndirectW for " + font.Name());
    }
    return handle;
}

// The screen's logical pixels per inch, as the display settings give it.
int TWin32Widgetset::ScreenPixelsPerInch()
{
    HDC dc = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return pixelsPerInch;
}

TSize TWin32Widgetset::TextExtent(const TFont& font, const std::string& text)
{
    SelectObject(FMeasureDC, Font(font));
    const std::wstring wide = ToUtf16(text);
    SIZE size{};
    const BOOL measured = GetTextExtentPoint32W(FMeasureDC, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (!measured) RaiseLastError("GetTextExtentPoint32W");
    return {size.cx, size.cy};
}

TRect TWin32Widgetset::FormFrame(const TForm&)
{
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, kFormStyle, FALSE, 0);
    return {-rect.left, -rect.top, rect.right, rect.bottom};
}

HWND TWin32Widgetset::Handle(const TWinControl& control) const
{
    const auto found = FHandles.find(&control);
    return found == FHandles.end() ? nullptr : found->second;
}

TWinControl* TWin32Widgetset::ControlOf(HWND window)
{
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TWin32Widgetset::Forget(HWND window)
{
    if (TWinControl* control = ControlOf(window)) FHandles.erase(control);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

void TWin32Widgetset::RegisterClasses()
{
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.style = CS_DBLCLKS;
    form.lpfnWndProc = FormWindowProc;
    form.hInstance = FInstance;
    form.hIcon = FIcon;
    form.hIconSm = FIcon;
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.lpszClassName = kFormClass;
    if (!RegisterClassExW(&form)) RaiseLastError("RegisterClassExW for the form");
    WNDCLASSEXW panel = form;
    panel.lpfnWndProc = PanelWindowProc;
    panel.hIcon = panel.hIconSm = nullptr;
    panel.lpszClassName = kPanelClass;
    if (!RegisterClassExW(&panel)) RaiseLastError("RegisterClassExW for the panel");
    registered = true;
}

HWND TWin32Widgetset::CreateHandle(TWinControl& control, HWND parent)
{
    RegisterClasses();
    const std::wstring caption = ToUtf16(control.Caption());
    HWND window = nullptr;
    switch (control.WindowKind()) {
    case TWindowKind::Form:
        window = CreateWindowExW(0, kFormClass, caption.c_str(), kFormStyle, control.Left(), control.Top(),
                                 control.Width(), control.Height(), nullptr, nullptr, FInstance, &control);
        break;
    case TWindowKind::Panel:
    case TWindowKind::Container: {
        const bool border = control.WindowKind() == TWindowKind::Panel &&
                            static_cast<TPanel&>(control).BorderStyle() == TBorderStyle::bsSingle;
        window = CreateWindowExW(0, kPanelClass, L"", ChildStyle(control) | WS_CLIPCHILDREN | (border ? WS_BORDER : 0),
                                 control.Left(), control.Top(), control.Width(), control.Height(), parent, nullptr,
                                 FInstance, &control);
        break;
    }
    case TWindowKind::RadioButton:
        // Not the automatic kind: the object model decides the check mark.
        window = CreateWindowExW(0, L"BUTTON", caption.c_str(), ChildStyle(control) | BS_RADIOBUTTON,
                                 control.Left(), control.Top(), control.Width(), control.Height(), parent, nullptr,
                                 FInstance, nullptr);
        if (window) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
            SystemButtonProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OptionWindowProc)));
        }
        break;
    }
    if (!window) RaiseLastError("CreateWindowExW for " + control.Name());
    FHandles[&control] = window;
    for (TControl* child : control.Controls())
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) CreateHandle(*windowed, window);
    Sync(control, window);
    return window;
}

void TWin32Widgetset::Sync(TWinControl& control, HWND window)
{
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.Font())), FALSE);
    EnableWindow(window, control.Enabled());
    std::wstring caption = ToUtf16(control.Caption());
    wchar_t shown[256] = L"";
    GetWindowTextW(window, shown, 256);
    if (caption != shown) SetWindowTextW(window, caption.c_str());
    if (control.WindowKind() == TWindowKind::Form) {
        SetWindowPos(window, nullptr, control.Left(), control.Top(), control.Width(), control.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        HWND parent = control.Parent() ? Handle(*control.Parent()) : nullptr;
        if (parent && GetParent(window) != parent) SetParent(window, parent);
        SetWindowPos(window, nullptr, control.Left(), control.Top(), control.Width(), control.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(window, control.Visible() ? SW_SHOWNA : SW_HIDE);
    }
    if (control.WindowKind() == TWindowKind::RadioButton) {
        const auto& option = static_cast<TRadioButton&>(control);
        SendMessageW(window, BM_SETCHECK, option.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        style = option.TabStop() ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP);
        SetWindowLongPtrW(window, GWL_STYLE, style);
    }
    InvalidateRect(window, nullptr, TRUE);
}

void TWin32Widgetset::ControlChanged(TWinControl& control)
{
    HWND window = Handle(control);
    HWND parent = control.Parent() ? Handle(*control.Parent()) : nullptr;
    // A control made or moved onto a shown window gets its own.
    if (!window && parent) window = CreateHandle(control, parent);
    if (window) Sync(control, window);
}

void TWin32Widgetset::Invalidate(TWinControl& control, const TRect& clientRect)
{
    if (HWND window = Handle(control)) {
        const RECT rect{clientRect.Left, clientRect.Top, clientRect.Right, clientRect.Bottom};
        InvalidateRect(window, &rect, FALSE);
    }
}

void TWin32Widgetset::DestroyHandle(TWinControl& control)
{
    // Windows sends the focus and activation messages on the way; the
    // control still exists whole when this runs.
    if (HWND window = Handle(control)) DestroyWindow(window);
    FHandles.erase(&control);
}

void TWin32Widgetset::ShowForm(TForm& form)
{
    HWND window = Handle(form);
    if (!window) window = CreateHandle(form, nullptr);
    // The first show takes the way the process was asked to start.
    ShowWindow(window, FShownOnce ? SW_SHOWNORMAL : SW_SHOWDEFAULT);
    FShownOnce = true;
    SetForegroundWindow(window);
    UpdateWindow(window);
}

void TWin32Widgetset::HideForm(TForm& form)
{
    if (HWND window = Handle(form)) ShowWindow(window, SW_HIDE);
}

void TWin32Widgetset::SetFocus(TWinControl& control)
{
    if (HWND window = Handle(control)) ::SetFocus(window);
}

void TWin32Widgetset::ReleaseCapture() { ::ReleaseCapture(); }

namespace {

// Tab, Shift+Tab and the arrow keys belong to the form, as in a dialog.
bool DeliverDialogKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN) return false;
    TDialogKey key;
    switch (message.wParam) {
    case VK_TAB: key = TDialogKey::Tab; break;
    case VK_LEFT: key = TDialogKey::Left; break;
    case VK_RIGHT: key = TDialogKey::Right; break;
    case VK_UP: key = TDialogKey::Up; break;
    case VK_DOWN: key = TDialogKey::Down; break;
    default: return false;
    }
    TWinControl* control = TWin32Widgetset::ControlOf(message.hwnd);
    TForm* form = control ? control->ParentForm() : nullptr;
    if (!form) return false;
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return form->DialogKey(key, shift);
}

}  // namespace

void TWin32Widgetset::RunLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (DeliverDialogKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TWin32Widgetset::Quit() { PostQuitMessage(0); }

TIcon TWin32Widgetset::LoadApplicationIcon(const std::string& name)
{
    FIcon = LoadIconW(FInstance, ToUtf16(name).c_str());
    if (!FIcon) FIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    // Icons from resources are shared: nothing to free.
    return {std::shared_ptr<void>(FIcon, [](void*) {})};
}

void TWin32Widgetset::ShowErrorBox(const std::string& text, const std::string& caption)
{
    // Owned by the active window, which Windows disables while the box is
    // up. Afterwards the owner is made active again and the focus goes back
    // where it was, whatever the user clicked on while the box was up.
    HWND owner = GetActiveWindow();
    HWND focus = GetFocus();
    MessageBoxW(owner, ToUtf16(text).c_str(), ToUtf16(caption).c_str(), MB_OK | MB_ICONERROR);
    if (owner && IsWindow(owner)) SetForegroundWindow(owner);
    if (focus && IsWindow(focus)) ::SetFocus(focus);
}
