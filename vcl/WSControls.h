#pragma once
// The window classes a widgetset writes: one per kind of windowed control.
//
// The object model calls exactly the setter of what changed, once the
// control has a native window; right after CreateHandle it calls every
// setter once, so a window class writes each property in one place. Every
// setter is pure: a property added here is a compile error in each toolkit
// until that toolkit applies it.

#include "Types.h"

class TForm;
class TPanel;
class TRadioButton;
class TWinControl;

// Any windowed control: on its own, a plain container.
class TWSWinControl {
public:
    virtual ~TWSWinControl() = default;

    // Makes the native window, inside the parent's when the control has a
    // parent (whose window then exists).
    virtual void CreateHandle(TWinControl& control) = 0;
    // Destroys it, if there is one; the control still exists whole.
    virtual void DestroyHandle(TWinControl& control) = 0;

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
