#pragma once
// What the object model asks of a toolkit. A widgetset draws and reports
// input; it decides nothing the controls decide.
//
// A toolkit writes one widgetset object (platform services: the screen,
// text metrics, the loop, the icon, the error box) and one window class per
// kind of control, windowed or graphic (WSControls.h), which it registers
// here for the control class it serves. The object model finds a control's
// window class by the control's class, or the nearest ancestor class
// registered.

#include <memory>
#include <string>
#include <unordered_map>

#include "Types.h"

class TFont;
class TIcon;
class TWSControl;
struct TClassInfo;

class TWidgetset {
public:
    TWidgetset();
    virtual ~TWidgetset();

    // The screen's pixels per inch, which forms are scaled to.
    virtual int ScreenPixelsPerInch() = 0;
    // The extent of one line of text in a font.
    virtual TSize TextExtent(const TFont& font, const std::string& text) = 0;

    virtual void ReleaseCapture() = 0;

    // Dispatches events until Quit. Where the platform's own loop dispatches
    // them and cannot be entered (a browser page), it returns at once and
    // events keep coming after it: nothing after Application->Run() may
    // count on the program having ended.
    virtual void RunLoop() = 0;
    // Ends RunLoop; nothing to do where RunLoop has already returned.
    virtual void Quit() = 0;

    // The program's icon resource of that name, or the system's default
    // application icon when the program lacks it.
    virtual TIcon LoadApplicationIcon(const std::string& name) = 0;

    // The modal error box: text, caption, one OK button, the error icon.
    // On the desktop it returns once the box is closed; a page's box blocks
    // the page's input but returns at once. The library counts on neither.
    virtual void ShowErrorBox(const std::string& text, const std::string& caption) = 0;

    // Whether the desktop can maximise a window whose size the user cannot
    // change by its edge: a form offers maximise only where it can.
    virtual bool CanMaximiseFixedSize() const = 0;

    // Whether Tab from a form's last tab stop (shift+Tab from its first) goes
    // on to what lies outside the form, as on a page, rather than round the
    // form again, as in a window of its own.
    virtual bool TabLeavesTheForm() const = 0;

    // The window class that makes the native objects of controls of this
    // class; an error naming the class when the widgetset has none for it.
    TWSControl& WindowClass(const TClassInfo& controlClass) const;

protected:
    // Window classes serve a control class and its descendants.
    // `Control::TWSClass` is the interface the control calls, so a window
    // class for the wrong kind of control does not compile.
    template <class Control>
    void RegisterWindowClass(std::unique_ptr<typename Control::TWSClass> windowClass)
    {
        Register(Control::StaticClass(), std::move(windowClass));
    }

private:
    void Register(const TClassInfo& controlClass, std::unique_ptr<TWSControl> windowClass);
    std::unordered_map<const TClassInfo*, std::unique_ptr<TWSControl>> FWindowClasses;
};

// The widgetset in use; the platform's start-up installs it.
TWidgetset& Widgetset();
bool HasWidgetset();
void SetWidgetset(TWidgetset* widgetset);
