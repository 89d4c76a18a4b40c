#pragma once
// The Win32 widgetset: native windows for forms, panels and option buttons
// (through the window classes of Win32WSControls.h), painting through a GDI
// canvas, and input fed back to the object model.

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "Graphics.h"
#include "WSControls.h"
#include "Widgetset.h"

class TControl;
class TWinControl;
class TWin32Accessible;
struct IAccessible;
enum class TAccessibleChange;

// A windowed control's window, which its window class destroys (a child's
// goes with its parent's), and the object a screen reader holds for it.
class TWin32WindowHandle : public TWSHandle {
public:
    explicit TWin32WindowHandle(HWND window) : Window(window) {}
    ~TWin32WindowHandle() override;
    // Windows destroyed the window; a screen reader may still hold the
    // object, which from now on answers as disconnected.
    void WindowGone();

    HWND Window;
    TWin32Accessible* Accessible = nullptr;  // made at the first request
};

// Tells screen readers what changed about a window's client (CHILDID_SELF)
// or one of its children there; nothing without a window.
void NotifyAccessible(HWND window, TAccessibleChange change, long child);

class TWin32Widgetset : public TWidgetset {
public:
    explicit TWin32Widgetset(HINSTANCE instance);
    ~TWin32Widgetset() override;

    int ScreenPixelsPerInch() override;
    TSize TextExtent(const TFont& font, const std::string& text) override;
    void ReleaseCapture() override;
    void RunLoop() override;
    void Quit() override;
    TIcon LoadApplicationIcon(const std::string& name) override;
    void ShowErrorBox(const std::string& text, const std::string& caption) override;
    // Windows maximises any window with a maximise box, fixed border or not.
    bool CanMaximiseFixedSize() const override { return true; }
    bool TabLeavesTheForm() const override { return false; }

    HINSTANCE Instance() const { return FInstance; }
    // A windowed control's window, null while it has none.
    static HWND Handle(const TWinControl& control);
    // The control whose window this is, if it is one of ours.
    static TWinControl* ControlOf(HWND window);
    // A native window is gone (WM_NCDESTROY): forget it.
    static void Forget(HWND window);
    // Our window classes, registered once, at the first window.
    void RegisterClasses();
    // Puts our procedure in front of the system's button procedure.
    void SubclassOption(HWND window, TWinControl& option);
    WNDPROC SystemButtonProc() const { return FSystemButtonProc; }

    // The MSAA object of a window of ours, made on the first request and
    // kept with the window; null while the control has none.
    IAccessible* Accessible(TWinControl& control);
    // WM_GETOBJECT: our object for the client area, 0 for what Windows answers.
    LRESULT AnswerGetObject(TWinControl& control, WPARAM wParam, LPARAM lParam);
    // Posted by a screen reader's default action: wParam is the child id of
    // the control to press, in the window's object.
    static constexpr UINT kAccessiblePress = WM_APP + 0x101;
    void AccessiblePress(TWinControl& control, WPARAM childId);

    HFONT Font(const TFont& font);
    HBRUSH Brush(TColor color);
    static COLORREF ToColorRef(TColor color);

private:
    // Whether the font draws glyphs of the character height it was asked for.
    bool HasGlyphsAt(HFONT font, LONG height);
    // The scalable face text goes to where the form's face has no glyphs of
    // the size asked.
    const std::wstring& ScalableFace();

    HINSTANCE FInstance;
    HDC FMeasureDC;  // where text is measured, made once
    std::wstring FScalableFace;  // found at the first need
    bool FClassesRegistered = false;
    WNDPROC FSystemButtonProc = nullptr;
    std::map<std::tuple<std::string, int, int, int>, HFONT> FFonts;
    std::map<TColor, HBRUSH> FBrushes;
};

// Win32 failed: say what and why.
[[noreturn]] void RaiseLastError(const std::string& what);
