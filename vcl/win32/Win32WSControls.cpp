#include "Win32WSControls.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Accessible.h"
#include "Win32Dpi.h"
#include "Win32Text.h"
#include "Win32Widgetset.h"
#include "Win32Windows.h"

// ---- every windowed control ----

template <class Base>
HWND TWin32WSWinControlOf<Base>::Window(const TWinControl& control) const
{
    return FWidgetset.Handle(control);
}

template <class Base>
HWND TWin32WSWinControlOf<Base>::NewWindow(TWinControl& control, HWND parent)
{
    return CreateWindowExW(0, kPanelClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, control.Left(),
                           control.Top(), control.Width(), control.Height(), parent, nullptr, FWidgetset.Instance(),
                           &control);
}

template <class Base>
std::unique_ptr<TWSHandle> TWin32WSWinControlOf<Base>::CreateHandle(TWinControl& control)
{
    FWidgetset.RegisterClasses();
    HWND parent = control.Parent() ? FWidgetset.Handle(*control.Parent()) : nullptr;
    HWND window = NewWindow(control, parent);
    if (!window) RaiseLastError("CreateWindowExW for " + control.Name());
    return std::make_unique<TWin32WindowHandle>(window);
}

// Windows sends the focus and activation messages on the way.
template <class Base>
void TWin32WSWinControlOf<Base>::DestroyHandle(TWinControl&, TWSHandle& handle)
{
    if (HWND window = static_cast<TWin32WindowHandle&>(handle).Window) DestroyWindow(window);
}

// Each of these calls costs the window system a round of work even when it
// changes nothing, and a window is made with its place and then given every
// property in turn: what a window already has is not set again, and one not
// on the screen is not invalidated (showing it paints it whole).
template <class Base>
void TWin32WSWinControlOf<Base>::SetBounds(TWinControl& control)
{
    HWND window = Window(control);
    RECT now;
    GetWindowRect(window, &now);
    MapWindowPoints(HWND_DESKTOP, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&now), 2);
    if (now.left == control.Left() && now.top == control.Top() && now.right - now.left == control.Width() &&
        now.bottom - now.top == control.Height())
        return;
    SetWindowPos(window, nullptr, control.Left(), control.Top(), control.Width(), control.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class Base>
void TWin32WSWinControlOf<Base>::Repaint(HWND window)
{
    if (IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetCaption(TWinControl& control)
{
    const std::wstring caption = ToUtf16(control.Caption());
    wchar_t shown[256] = L"";
    GetWindowTextW(Window(control), shown, 256);
    if (caption != shown) SetWindowTextW(Window(control), caption.c_str());
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetVisible(TWinControl& control)
{
    ShowWindow(Window(control), control.Visible() ? SW_SHOWNA : SW_HIDE);
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetEnabled(TWinControl& control)
{
    HWND window = Window(control);
    if (!IsWindowEnabled(window) != !control.Enabled()) EnableWindow(window, control.Enabled());
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetParent(TWinControl& control)
{
    ::SetParent(Window(control), FWidgetset.Handle(*control.Parent()));
    SetBounds(control);
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetFont(TWinControl& control)
{
    SendMessageW(Window(control), WM_SETFONT, reinterpret_cast<WPARAM>(FWidgetset.Font(control.Font())), FALSE);
    Repaint(Window(control));
}

// The colours are asked for as the window paints (WM_PAINT, WM_CTLCOLOR*).
template <class Base>
void TWin32WSWinControlOf<Base>::SetColor(TWinControl& control)
{
    Repaint(Window(control));
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetStyle(HWND window, DWORD bits, bool on)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD wanted = on ? style | bits : style & ~bits;
    if (wanted == style) return;
    SetWindowLongPtrW(window, GWL_STYLE, wanted);
    // Only the frame's styles need Windows to lay the frame out again.
    constexpr DWORD kFrameStyles = WS_BORDER | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP;
    if (bits & kFrameStyles)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetTabStop(TWinControl& control)
{
    SetStyle(Window(control), WS_TABSTOP, control.TabStop());
}

template <class Base>
void TWin32WSWinControlOf<Base>::Invalidate(TWinControl& control, const TRect& clientRect)
{
    const RECT rect{clientRect.Left, clientRect.Top, clientRect.Right, clientRect.Bottom};
    InvalidateRect(Window(control), &rect, FALSE);
}

template <class Base>
void TWin32WSWinControlOf<Base>::SetFocus(TWinControl& control)
{
    ::SetFocus(Window(control));
}

template <class Base>
void TWin32WSWinControlOf<Base>::AccessibleChanged(TWinControl& control, TAccessibleChange change)
{
    // A window's text is announced by Windows as it is set.
    if (change != TAccessibleChange::acText) NotifyAccessible(Window(control), change, CHILDID_SELF);
}

template class TWin32WSWinControlOf<TWSWinControl>;
template class TWin32WSWinControlOf<TWSPanel>;
template class TWin32WSWinControlOf<TWSRadioButton>;
template class TWin32WSWinControlOf<TWSForm>;

// ---- a graphic control ----

std::unique_ptr<TWSHandle> TWin32WSGraphicControl::CreateHandle(TGraphicControl&)
{
    return std::make_unique<TWSHandle>();
}

void TWin32WSGraphicControl::DestroyHandle(TGraphicControl& control)
{
    // Off every window, it is in no object to be told of.
    HWND parent = control.Parent() ? TWin32Widgetset::Handle(*control.Parent()) : nullptr;
    if (!parent) return;
    NotifyWinEvent(EVENT_OBJECT_DESTROY, parent, OBJID_CLIENT, AccessibleChildId(control));
    NotifyWinEvent(EVENT_OBJECT_REORDER, parent, OBJID_CLIENT, CHILDID_SELF);
}

void TWin32WSGraphicControl::AccessibleChanged(TGraphicControl& control, TAccessibleChange change)
{
    NotifyAccessible(TWin32Widgetset::Handle(*control.Parent()), change, AccessibleChildId(control));
}

// ---- a panel ----

void TWin32WSPanel::SetBorderStyle(TPanel& panel)
{
    SetStyle(Window(panel), WS_BORDER, panel.BorderStyle() == TBorderStyle::bsSingle);
    Repaint(Window(panel));
}

// ---- an option button ----

// The system's button, not of the automatic kind: the object model decides
// the check mark. Our procedure goes in front of the system's for the focus.
HWND TWin32WSRadioButton::NewWindow(TWinControl& control, HWND parent)
{
    HWND window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_CLIPSIBLINGS | BS_RADIOBUTTON, control.Left(),
                                  control.Top(), control.Width(), control.Height(), parent, nullptr,
                                  FWidgetset.Instance(), nullptr);
    if (window) FWidgetset.SubclassOption(window, control);
    return window;
}

void TWin32WSRadioButton::SetChecked(TRadioButton& option)
{
    SendMessageW(Window(option), BM_SETCHECK, option.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- a form ----

DWORD FormStyle(const TForm& form)
{
    if (form.BorderStyle() == TBorderStyle::bsNone) return WS_POPUP | WS_CLIPCHILDREN;
    const TBorderIcons buttons = form.TitleButtons();
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (buttons & biSystemMenu) style |= WS_SYSMENU;
    if (buttons & biMinimize) style |= WS_MINIMIZEBOX;
    if (buttons & biMaximize) style |= WS_MAXIMIZEBOX;
    return style;
}

HWND TWin32WSForm::NewWindow(TWinControl& control, HWND)
{
    return CreateWindowExW(0, kFormClass, L"", FormStyle(static_cast<TForm&>(control)), control.Left(),
                           control.Top(), control.Width(), control.Height(), nullptr, nullptr, FWidgetset.Instance(),
                           &control);
}

void TWin32WSForm::SetTitleButtons(TForm& form)
{
    constexpr DWORD kTitleStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const DWORD wanted = FormStyle(form);
    SetStyle(Window(form), kTitleStyles & ~wanted, false);
    SetStyle(Window(form), kTitleStyles & wanted, true);
}

void TWin32WSForm::SetIcon(TForm& form)
{
    const TIcon icon = form.Icon();
    if (icon.Empty()) return;
    const auto handle = reinterpret_cast<LPARAM>(icon.Handle.get());
    SendMessageW(Window(form), WM_SETICON, ICON_BIG, handle);
    SendMessageW(Window(form), WM_SETICON, ICON_SMALL, handle);
}

void TWin32WSForm::HandleCreated(TWinControl& control)
{
    ReportPixelsPerInch(static_cast<TForm&>(control), Window(control));
}

// At the window's pixels per inch once it exists; before, at the system's.
TRect TWin32WSForm::Frame(const TForm& form)
{
    return FrameAt(FormStyle(form), 0, WindowPixelsPerInch(Window(form)));
}

void TWin32WSForm::Show(TForm& form)
{
    HWND window = Window(form);
    // The first show takes the way the process was asked to start.
    ShowWindow(window, FShownOnce ? SW_SHOWNORMAL : SW_SHOWDEFAULT);
    FShownOnce = true;
    SetForegroundWindow(window);
    UpdateWindow(window);
}

void TWin32WSForm::Hide(TForm& form) { ShowWindow(Window(form), SW_HIDE); }
