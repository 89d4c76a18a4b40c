#pragma once
// What the object model asks of a toolkit. A widgetset draws and reports
// input; it decides nothing the controls decide.

#include <string>

#include "Types.h"

class TControl;
class TFont;
class TIcon;
class TForm;
class TWinControl;
enum class TAccessibleChange;

class TWidgetset {
public:
    virtual ~TWidgetset() = default;

    // The screen's pixels per inch, which forms are scaled to.
    virtual int ScreenPixelsPerInch() = 0;
    // The extent of one line of text in a font.
    virtual TSize TextExtent(const TFont& font, const std::string& text) = 0;

    // The thickness of a form's frame on each side (caption and borders) for
    // its border style: Left, Top, Right, Bottom.
    virtual TRect FormFrame(const TForm& form) = 0;

    // A windowed control's state changed (bounds, caption, checked, tab
    // stop, visibility, enabled, parent, font, colour): bring its native
    // window in line, making it when the parent has one and it has none.
    virtual void ControlChanged(TWinControl& control) = 0;
    // Part of a windowed control's client area needs repainting.
    virtual void Invalidate(TWinControl& control, const TRect& clientRect) = 0;
    virtual void DestroyHandle(TWinControl& control) = 0;
    // Something assistive technology reads of a control changed; the widgetset
    // announces it unless its native window already did.
    virtual void AccessibleChanged(TControl& control, TAccessibleChange change) = 0;

    // Creates the native windows of a form if needed and shows it.
    virtual void ShowForm(TForm& form) = 0;
    virtual void HideForm(TForm& form) = 0;
    virtual void SetFocus(TWinControl& control) = 0;
    virtual void ReleaseCapture() = 0;

    // Dispatches events until Quit.
    virtual void RunLoop() = 0;
    virtual void Quit() = 0;

    // The program's icon resource of that name, or the system's default
    // application icon when the program lacks it.
    virtual TIcon LoadApplicationIcon(const std::string& name) = 0;

    // The modal error box: text, caption, one OK button, the error icon.
    virtual void ShowErrorBox(const std::string& text, const std::string& caption) = 0;
};

// The widgetset in use; the platform's start-up installs it.
TWidgetset& Widgetset();
bool HasWidgetset();
void SetWidgetset(TWidgetset* widgetset);
