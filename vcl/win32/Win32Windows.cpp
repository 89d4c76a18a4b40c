#include "Win32Windows.h"

#include <windowsx.h>

#include <optional>

#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Canvas.h"
#include "Win32Dpi.h"
#include "Win32Widgetset.h"

const wchar_t kFormClass[] = L"TForm";
const wchar_t kPanelClass[] = L"TPanel";

namespace {

// Runs the handling of one message; whatever it throws goes to the
// application's report and never into Windows.
template <class Work>
LRESULT Guarded(TWinControl* control, Work&& work, LRESULT failed = 0)
{
    try {
        return work();
    } catch (...) {
        try {
            HandleEventException(control);
        } catch (...) {
            // No application to report to: the message is dropped.
        }
        return failed;
    }
}

// The control of a window of our classes; the first messages arrive before
// CreateWindowExW returns, so the control comes with WM_NCCREATE.
TWinControl* Attach(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    return TWin32Widgetset::ControlOf(window);
}

bool Destroying(const TWinControl* control) { return !control || (control->ComponentState() & csDestroying); }

void Paint(TWinControl& control, HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    TWin32Widgetset& widgetset = Win32Widgetset();
    RECT client;
    GetClientRect(window, &client);  // all of it: a maximised form shows the face colour
    FillRect(dc, &client, widgetset.Brush(control.Color()));
    {
        TWin32Canvas canvas(dc, widgetset);
        control.PaintControls(canvas);
    }
    EndPaint(window, &paint);
}

// The button a press message is of (a double click's second press too).
std::optional<TMouseButton> PressedButton(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: return TMouseButton::mbLeft;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: return TMouseButton::mbRight;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: return TMouseButton::mbMiddle;
    default: return std::nullopt;
    }
}

bool Press(TWinControl& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto button = PressedButton(message);
    if (!button) return false;
    TShiftState shift = 0;
    if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK) shift |= ssDouble;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    control.DeliverMouseDown(*button, shift, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return true;
}

// What form and panel windows have in common: painting, presses, the
// colours of the option buttons on them, and their clicks.
bool CommonMessage(TWinControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_GETOBJECT: result = Win32Widgetset().AnswerGetObject(control, wParam, lParam); return result != 0;
    case TWin32Widgetset::kAccessiblePress: Win32Widgetset().AccessiblePress(control, wParam); return true;
    case WM_ERASEBKGND: result = 1; return true;  // WM_PAINT fills it
    case WM_PAINT: Paint(control, window); result = 0; return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (TWinControl* child = TWin32Widgetset::ControlOf(reinterpret_cast<HWND>(lParam))) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, TWin32Widgetset::ToColorRef(child->Font().Color()));
            SetBkColor(dc, TWin32Widgetset::ToColorRef(child->Color()));
            result = reinterpret_cast<LRESULT>(Win32Widgetset().Brush(child->Color()));
            return true;
        }
        return false;
    case WM_COMMAND:
        if (auto* option = dynamic_cast<TRadioButton*>(TWin32Widgetset::ControlOf(reinterpret_cast<HWND>(lParam)));
            HIWORD(wParam) == BN_CLICKED && option) {
            option->UserClick();
            result = 0;
            return true;
        }
        return false;
    default: result = 0; return Press(control, message, wParam, lParam);
    }
}

// The window procedure of our own classes: the last message forgets the
// window; messages to a control on its way out get Windows' default
// handling; the others go to `handle` (which answers false for the
// default), guarded.
template <class Handle>
LRESULT ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Handle&& handle)
{
    TWinControl* control = Attach(window, message, lParam);
    if (message == WM_NCDESTROY) Win32Widgetset().Forget(window);
    if (Destroying(control)) return DefWindowProcW(window, message, wParam, lParam);
    return Guarded(control, [&]() -> LRESULT {
        LRESULT result = 0;
        if (handle(*control, result) || CommonMessage(*control, window, message, wParam, lParam, result))
            return result;
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

}  // namespace

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc(window, message, wParam, lParam, [&](TWinControl& control, LRESULT& result) {
        auto& form = static_cast<TForm&>(control);
        result = 0;
        switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam)) return false;
            form.WindowActivated();
            return true;
        case WM_SETFOCUS: form.FocusGained(); return true;
        case WM_CLOSE: form.CloseRequested(); return true;
        case WM_DPICHANGED: DeliverPixelsPerInchChanged(form, wParam, lParam); return true;
        default: return false;
        }
    });
}

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc(window, message, wParam, lParam, [](TWinControl&, LRESULT&) { return false; });
}

LRESULT CALLBACK OptionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = TWin32Widgetset::ControlOf(window);
    if (message == WM_NCDESTROY) Win32Widgetset().Forget(window);
    // Every press reaches the option, before the system's button sees it.
    if (const auto button = PressedButton(message); button && !Destroying(control))
        Guarded(control, [&]() -> LRESULT {
            static_cast<TRadioButton*>(control)->UserPress(*button);
            return 0;
        });
    if (message == WM_SETFOCUS && !Destroying(control))
        Guarded(control, [&]() -> LRESULT {
            control->FocusGained();
            return 0;
        });
    // Windows' own description of a button knows neither its role here nor its check.
    if (message == WM_GETOBJECT && !Destroying(control))
        if (const LRESULT answer = Guarded(control, [&] { return Win32Widgetset().AnswerGetObject(*control, wParam, lParam); }))
            return answer;
    if (message == TWin32Widgetset::kAccessiblePress && !Destroying(control))
        return Guarded(control, [&]() -> LRESULT {
            Win32Widgetset().AccessiblePress(*control, wParam);
            return 0;
        });
    return CallWindowProcW(Win32Widgetset().SystemButtonProc(), window, message, wParam, lParam);
}
