#pragma once
// The Win32 widgetset: native windows for forms, panels and option buttons,
// painting through a GDI canvas, and input fed back to the object model.

#include <windows.h>

#include <map>
#include <tuple>
#include <unordered_map>

#include "Graphics.h"
#include "Widgetset.h"

class TWin32Widgetset : public TWidgetset {
public:
    explicit TWin32Widgetset(HINSTANCE instance);
    ~TWin32Widgetset() override;

    int ScreenPixelsPerInch() override;
    TSize TextExtent(const TFont& font, const std::string& text) override;
    TRect FormFrame(const TForm& form) override;
    void ControlChanged(TWinControl& control) override;
    void Invalidate(TWinControl& control, const TRect& clientRect) override;
    void DestroyHandle(TWinControl& control) override;
    // Windows' own controls announce themselves; the graphic controls are not
    // described to assistive technology on Windows yet.
    void AccessibleChanged(TControl&, TAccessibleChange) override {}
    void ShowForm(TForm& form) override;
    void HideForm(TForm& form) override;
    void SetFocus(TWinControl& control) override;
    void ReleaseCapture() override;
    void RunLoop() override;
    void Quit() override;
    TIcon LoadApplicationIcon(const std::string& name) override;
    void ShowErrorBox(const std::string& text, const std::string& caption) override;

    HWND Handle(const TWinControl& control) const;
    // The control whose window this is, if it is one of ours.
    static TWinControl* ControlOf(HWND window);
    // A native window is gone (WM_NCDESTROY): forget it.
    void Forget(HWND window);

    HFONT Font(const TFont& font);
    HBRUSH Brush(TColor color);
    static COLORREF ToColorRef(TColor color);

private:
    HWND CreateHandle(TWinControl& control, HWND parent);
    void Sync(TWinControl& control, HWND window);
    void RegisterClasses();

    HINSTANCE FInstance;
    HICON FIcon = nullptr;
    HDC FMeasureDC;  // where text is measured, made once
    bool FShownOnce = false;
    std::unordered_map<const TWinControl*, HWND> FHandles;
    std::map<std::tuple<std::string, int, int, int>, HFONT> FFonts;
    std::map<TColor, HBRUSH> FBrushes;
};

// The window styles of a form with a single, fixed border.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
