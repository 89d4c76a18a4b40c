#include "Win32Widgetset.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Accessible.h"
#include "Win32Text.h"
#include "Win32WSControls.h"
#include "Win32Windows.h"

void RaiseLastError(const std::string& what)
{
    throw Exception(what + " failed (Windows error " + std::to_string(GetLastError()) + ")");
}

TWin32Widgetset::TWin32Widgetset(HINSTANCE instance) : FInstance(instance), FMeasureDC(CreateCompatibleDC(nullptr))
{
    RegisterWindowClass<TWinControl>(std::make_unique<TWin32WSWinControl>(*this));
    RegisterWindowClass<TPanel>(std::make_unique<TWin32WSPanel>(*this));
    RegisterWindowClass<TRadioButton>(std::make_unique<TWin32WSRadioButton>(*this));
    RegisterWindowClass<TForm>(std::make_unique<TWin32WSForm>(*this));
    RegisterWindowClass<TGraphicControl>(std::make_unique<TWin32WSGraphicControl>());
}

TWin32Widgetset::~TWin32Widgetset()
{
    // The classes are this widgetset's: the next one registers its own.
    if (FClassesRegistered) {
        UnregisterClassW(kFormClass, FInstance);
        UnregisterClassW(kPanelClass, FInstance);
    }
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
        // A bitmap face with no glyphs of this size would be drawn from its
        // nearest ones, small and far apart: the text goes to a scalable face.
        if (!HasGlyphsAt(handle, description.lfHeight)) {
            std::fill(std::begin(description.lfFaceName), std::end(description.lfFaceName), L'\0');
            ScalableFace().copy(description.lfFaceName, LF_FACESIZE - 1);
            if (HFONT scalable = CreateFontIndirectW(&description)) {
                DeleteObject(handle);
                handle = scalable;
            }
        }
    }
    return handle;
}

// A scalable face draws any size; a bitmap face only the sizes it has
// glyphs of: the character height (cell height less the internal leading)
// for a negative height, the cell height for a positive one.
bool TWin32Widgetset::HasGlyphsAt(HFONT font, LONG height)
{
    const HGDIOBJ previous = SelectObject(FMeasureDC, font);
    TEXTMETRICW metrics{};
    const BOOL measured = GetTextMetricsW(FMeasureDC, &metrics);
    SelectObject(FMeasureDC, previous);
    if (!measured || height == 0 || metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) return true;
    return height < 0 ? metrics.tmHeight - metrics.tmInternalLeading == -height : metrics.tmHeight == height;
}

// "Microsoft Sans Serif", the outline face drawn to the form face's metrics,
// where the system has it under that name; elsewhere (under Wine, which
// gives another face for the name) "Arial", whose widths and line height
// come next closest.
const std::wstring& TWin32Widgetset::ScalableFace()
{
    if (!FScalableFace.empty()) return FScalableFace;
    constexpr wchar_t kMatching[] = L"Microsoft Sans Serif";
    LOGFONTW description{};
    description.lfHeight = -11;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, kMatching, LF_FACESIZE);
    wchar_t given[LF_FACESIZE] = L"";
    if (HFONT font = CreateFontIndirectW(&description)) {
        const HGDIOBJ previous = SelectObject(FMeasureDC, font);
        GetTextFaceW(FMeasureDC, LF_FACESIZE, given);
        SelectObject(FMeasureDC, previous);
        DeleteObject(font);
    }
    FScalableFace = lstrcmpiW(given, kMatching) == 0 ? kMatching : L"Arial";
    return FScalableFace;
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

TWin32WindowHandle::~TWin32WindowHandle() { WindowGone(); }

void TWin32WindowHandle::WindowGone()
{
    Window = nullptr;
    if (!Accessible) return;
    TWin32Accessible* object = std::exchange(Accessible, nullptr);
    object->Disconnect();
    object->Release();  // ours; a screen reader's own references keep it
}

HWND TWin32Widgetset::Handle(const TWinControl& control)
{
    const auto* handle = static_cast<const TWin32WindowHandle*>(control.Handle());
    return handle ? handle->Window : nullptr;
}

TWinControl* TWin32Widgetset::ControlOf(HWND window)
{
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TWin32Widgetset::Forget(HWND window)
{
    if (TWinControl* control = ControlOf(window))
        if (auto* handle = static_cast<TWin32WindowHandle*>(control->Handle()); handle && handle->Window == window)
            handle->WindowGone();
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

IAccessible* TWin32Widgetset::Accessible(TWinControl& control)
{
    auto* handle = static_cast<TWin32WindowHandle*>(control.Handle());
    if (!handle || !handle->Window) return nullptr;
    if (!handle->Accessible) handle->Accessible = new TWin32Accessible(*this, control);
    return handle->Accessible;
}

LRESULT TWin32Widgetset::AnswerGetObject(TWinControl& control, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !Oleacc().LresultFromObject) return 0;
    IAccessible* object = Accessible(control);
    if (!object) return 0;  // its window is being made or going: Windows answers
    // Windows keeps a reference of its own for the client until it asks.
    const LRESULT result = Oleacc().LresultFromObject(kIAccessible, wParam, object);
    return result < 0 ? 0 : result;
}

void TWin32Widgetset::AccessiblePress(TWinControl& control, WPARAM childId)
{
    const auto id = static_cast<long>(childId);
    const auto& children = control.Controls();
    if (id == CHILDID_SELF) return control.AccessiblePress();
    if (id >= 1 && id <= static_cast<long>(children.size())) children[id - 1]->AccessiblePress();
}

void NotifyAccessible(HWND window, TAccessibleChange change, long child)
{
    if (!window) return;
    const DWORD event = [&] {
        switch (change) {
        // Wine's option buttons do not announce their own check.
        case TAccessibleChange::acState: return EVENT_OBJECT_STATECHANGE;
        case TAccessibleChange::acText:
        case TAccessibleChange::acName: return EVENT_OBJECT_NAMECHANGE;
        case TAccessibleChange::acPlace: return EVENT_OBJECT_LOCATIONCHANGE;
        }
        return EVENT_OBJECT_NAMECHANGE;
    }();
    NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

void TWin32Widgetset::RegisterClasses()
{
    if (FClassesRegistered) return;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.style = CS_DBLCLKS;
    form.lpfnWndProc = FormWindowProc;
    form.hInstance = FInstance;
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.lpszClassName = kFormClass;
    if (!RegisterClassExW(&form)) RaiseLastError("RegisterClassExW for the form");
    WNDCLASSEXW panel = form;
    panel.lpfnWndProc = PanelWindowProc;
    panel.lpszClassName = kPanelClass;
    if (!RegisterClassExW(&panel)) RaiseLastError("RegisterClassExW for the panel");
    FClassesRegistered = true;
}

void TWin32Widgetset::SubclassOption(HWND window, TWinControl& option)
{
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&option));
    FSystemButtonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OptionWindowProc)));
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
    HICON icon = LoadIconW(FInstance, ToUtf16(name).c_str());
    if (!icon) icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    // Icons from resources are shared: nothing to free.
    return {std::shared_ptr<void>(icon, [](void*) {})};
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
