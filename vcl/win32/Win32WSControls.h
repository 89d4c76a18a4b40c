#pragma once
// The Win32 window classes: a native window for each windowed control,
// written one property at a time as the object model tells of each change;
// a graphic control is a child of its parent window's accessible object.

#include <windows.h>

#include "WSControls.h"

class TWin32Widgetset;

// What every native window does, whatever its kind; Base is the interface
// of the kind (TWSWinControl, TWSPanel, ...). A plain container is this
// alone: a window of our panel class with no border.
template <class Base>
class TWin32WSWinControlOf : public Base {
public:
    explicit TWin32WSWinControlOf(TWin32Widgetset& widgetset) : FWidgetset(widgetset) {}

    std::unique_ptr<TWSHandle> CreateHandle(TWinControl& control) override;
    void DestroyHandle(TWinControl& control, TWSHandle& handle) override;
    void SetBounds(TWinControl& control) override;
    void SetText(TWinControl&) override {}  // a container shows no caption
    void SetVisible(TWinControl& control) override;
    void SetEnabled(TWinControl& control) override;
    void SetParent(TWinControl& control) override;
    void SetFont(TWinControl& control) override;
    void SetColor(TWinControl& control) override;
    void SetTabStop(TWinControl& control) override;
    void Invalidate(TWinControl& control, const TRect& clientRect) override;
    void SetFocus(TWinControl& control) override;
    void AccessibleChanged(TWinControl& control, TAccessibleChange change) override;

protected:
    // Makes the window with the styles fixed at creation; the setters add the rest.
    virtual HWND NewWindow(TWinControl& control, HWND parent);
    HWND Window(const TWinControl& control) const;
    void SetCaption(TWinControl& control);
    // Turns style bits on or off, and has Windows redraw the frame.
    void SetStyle(HWND window, DWORD bits, bool on);
    // Has the whole window painted again, if it is on the screen.
    void Repaint(HWND window);

    TWin32Widgetset& FWidgetset;
};

using TWin32WSWinControl = TWin32WSWinControlOf<TWSWinControl>;

// Windows has no object of its own for a graphic control: screen readers
// reach it as a child of its parent window's, and are told of it by its
// child id there.
class TWin32WSGraphicControl : public TWSGraphicControl {
public:
    std::unique_ptr<TWSHandle> CreateHandle(TGraphicControl& control) override;
    void DestroyHandle(TGraphicControl& control) override;
    void AccessibleChanged(TGraphicControl& control, TAccessibleChange change) override;
};

class TWin32WSPanel : public TWin32WSWinControlOf<TWSPanel> {
public:
    using TWin32WSWinControlOf::TWin32WSWinControlOf;
    void SetBorderStyle(TPanel& panel) override;
};

class TWin32WSRadioButton : public TWin32WSWinControlOf<TWSRadioButton> {
public:
    using TWin32WSWinControlOf::TWin32WSWinControlOf;
    void SetText(TWinControl& control) override { SetCaption(control); }
    void SetChecked(TRadioButton& option) override;

protected:
    HWND NewWindow(TWinControl& control, HWND parent) override;
};

class TWin32WSForm : public TWin32WSWinControlOf<TWSForm> {
public:
    using TWin32WSWinControlOf::TWin32WSWinControlOf;
    // Tells the form the pixels per inch its window is shown at.
    void HandleCreated(TWinControl& control) override;
    void SetText(TWinControl& control) override { SetCaption(control); }
    void SetVisible(TWinControl&) override {}  // Show and Hide
    void SetParent(TWinControl&) override {}   // a form is a top-level window
    void SetTabStop(TWinControl&) override {}
    void SetTitleButtons(TForm& form) override;
    void SetIcon(TForm& form) override;
    TRect Frame(const TForm& form) override;
    void Show(TForm& form) override;
    void Hide(TForm& form) override;

protected:
    HWND NewWindow(TWinControl& control, HWND parent) override;

private:
    bool FShownOnce = false;
};

// The window styles of a form: a caption with the buttons its title bar
// offers, the frame of a single, fixed border.
DWORD FormStyle(const TForm& form);
