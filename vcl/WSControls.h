#pragma once
// The window classes a widgetset writes: one per kind of control, windowed
// or graphic, registered for the control class it serves (Widgetset.h).
//
// A window class makes a control's native object and hands it to the
// control, which owns it (TWSHandle): no toolkit keeps a map from control
// to native object. The object model calls exactly the setter of what
// changed, once the control has a native window; right after CreateHandle
// it calls every setter once, so a window class writes each property in
// one place. Every setter is pure: a property added here is a compile
// error in each toolkit until that toolkit applies it.

#include <memory>

#include "Types.h"

class TForm;
class TGraphicControl;
class TPanel;
class TRadioButton;
class TWinControl;
enum class TAccessibleChange;

// What a toolkit made for one control: a windowed control's native window,
// or what stands for a graphic control to assistive technology. A toolkit
// derives its own; freeing it releases whatever the toolkit keeps for the
// control.
class TWSHandle {
public:
    TWSHandle() = default;
    TWSHandle(const TWSHandle&) = delete;
    TWSHandle& operator=(const TWSHandle&) = delete;
    virtual ~TWSHandle() = default;
};

// Every window class, as the widgetset keeps them.
class TWSControl {
public:
    virtual ~TWSControl() = default;
};

// Any graphic control. Its parent paints it and takes its input, so what the
// toolkit makes for it is what assistive technology reads of it, made when
// its parent has a window. When that window goes, the handle is freed with
// it, and this class is not called.
class TWSGraphicControl : public TWSControl {
public:
    virtual std::unique_ptr<TWSHandle> CreateHandle(TGraphicControl& control) = 0;
    // It leaves every window, or is freed, while its parent's window stays;
    // the control still exists whole. Its handle is freed right after.
    virtual void DestroyHandle(TGraphicControl& control) = 0;
    // What assistive technology reads of it changed.
    virtual void AccessibleChanged(TGraphicControl& control, TAccessibleChange change) = 0;
};

// Any windowed control: on its own, a plain container.
class TWSWinControl : public TWSControl {
public:
    // Makes the native window, inside the parent's when the control has a
    // parent (whose window then exists).
    virtual std::unique_ptr<TWSHandle> CreateHandle(TWinControl& control) = 0;
    // The control holds the handle now, and nothing has been applied yet.
    virtual void HandleCreated(TWinControl&) {}
    // Destroys the native window of `handle`, and with it its children's.
    // The control still exists whole, but it and everything inside it hold
    // no handle while this runs: the toolkit may call back on the way (focus
    // and activation moving), and nothing may reach a window that is going.
    // The handles are freed after, the children's first.
    virtual void DestroyHandle(TWinControl& control, TWSHandle& handle) = 0;

    virtual void SetBounds(TWinControl& control) = 0;  // in the parent's client area; a form's outer corner
    virtual void SetText(TWinControl& control) = 0;    // its caption
    virtual void SetVisible(TWinControl& control) = 0;
    virtual void SetEnabled(TWinControl& control) = 0;
    virtual void SetParent(TWinControl& control) = 0;  // into the new parent's window
    virtual void SetFont(TWinControl& control) = 0;
    virtual void SetColor(TWinControl& control) = 0;
    virtual void SetTabStop(TWinControl& control) = 0;

    // Part of the client area needs repainting.
    virtual void Invalidate(TWinControl& control, const TRect& clientRect) = 0;
    virtual void SetFocus(TWinControl& control) = 0;
    // What assistive technology reads of it changed, which the toolkit
    // announces unless its native window already did as the setter ran.
    virtual void AccessibleChanged(TWinControl& control, TAccessibleChange change) = 0;
};

class TWSPanel : public TWSWinControl {
public:
    virtual void SetBorderStyle(TPanel& panel) = 0;
};

class TWSRadioButton : public TWSWinControl {
public:
    virtual void SetChecked(TRadioButton& option) = 0;
};

class TWSForm : public TWSWinControl {
public:
    // The title bar's buttons, as TForm::TitleButtons decides them.
    virtual void SetTitleButtons(TForm& form) = 0;
    // The form's icon: TForm::Icon.
    virtual void SetIcon(TForm& form) = 0;

    // The thickness of the form's frame on each side (caption and borders):
    // Left, Top, Right, Bottom; empty while the platform does not know it.
    virtual TRect Frame(const TForm& form) = 0;
    virtual void Show(TForm& form) = 0;
    virtual void Hide(TForm& form) = 0;
};
