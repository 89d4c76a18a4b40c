#pragma once
// Forms and the application object.

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "Enums.h"

enum class TPosition { poDesigned };
enum class TWindowState { wsNormal };
enum class TFormStyle { fsNormal };
enum TBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = std::uint8_t;
class TWSForm;

// A top-level window. A form class reads its definition, the resource
// named after the class in upper case, once it has been constructed.
class TForm : public TWinControl {
public:
    using TWSClass = TWSForm;

    explicit TForm(TComponent* owner);
    ~TForm() override;
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    void AfterConstruction() override;
    // Once the definition is read: scaled to the screen (ScaleToScreen).
    void Loaded() override;
    // A form laid out at other pixels per inch than the screen's takes the
    // screen's (ScaleTo). Its screen place stays as designed.
    void ScaleToScreen();
    // From its pixels per inch to these: its font, its client size, its
    // TextHeight and every control's place and size grow or shrink in
    // proportion, each from the value last set by hand (TScaledValue), so a
    // form scaled back to where it was has exactly the values it had. Not
    // for a form that is not Scaled.
    void ScaleTo(int pixelsPerInch);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // Left, Top, Width and Height are the outer rectangle, frame included;
    // the client area is what is left inside the widgetset's frame.
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    TRect ClientRect() const override { return {0, 0, FClientWidth, FClientHeight}; }
    TPosition Position = TPosition::poDesigned;

    // The buttons asked for in the title bar.
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    // The buttons the title bar shows: those asked for that work here. A
    // window the user cannot resize offers maximise only where the desktop
    // can maximise such a window; with no border there is no title bar, and
    // without the system menu no buttons.
    TBorderIcons TitleButtons() const;
    // A form has no icon of its own: it shows the program's.
    TIcon Icon() const;
    TWindowState WindowState = TWindowState::wsNormal;
    TFormStyle FormStyle = TFormStyle::fsNormal;
    bool AutoScroll = false;
    bool Scaled = true;
    bool KeyPreview = false;
    bool OldCreateOrder = false;
    int PixelsPerInch = 96;
    int TextHeight = 13;
    void SetOldCreateOrder(bool value) { OldCreateOrder = value; }
    void SetPixelsPerInch(int value) { PixelsPerInch = value; }
    void SetTextHeight(int value) { TextHeight = value; }

    TNotifyEvent OnActivate;
    void SetOnActivate(TNotifyEvent event) { OnActivate = std::move(event); }

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control) { FActiveControl = control; }

    void Show();
    void Close();

    // Entry points for the widgetset.
    // The window became the active one: OnActivate fires when it was not the
    // application's last active form, then the keyboard focus goes back to
    // the control that had it (at first, the first tab stop).
    void WindowActivated();
    // The form's own window took the keyboard focus: it passes it on to the
    // active control.
    void FocusGained() override;
    // The platform learnt or changed the frame round the client area: the
    // outer size follows, the client size stays.
    void FrameChanged();
    // The window is now shown at other pixels per inch (moved to another
    // monitor, or the monitor's setting changed): the form scales to them
    // (ScaleTo) and moves to the place of the outer rectangle the platform
    // suggests. Its size is its client size in the frame at the new pixels
    // per inch, whatever size the suggestion has.
    void PixelsPerInchChanged(int pixelsPerInch, const TRect& suggestedOuterRect);
    // The user asked to close the window.
    void CloseRequested();
    // Tab and the arrow keys; true when the form handled the key. Where the
    // widgetset says Tab leaves the form, Tab from the last tab stop (and
    // shift+Tab from the first) is left unhandled, for the page to take on.
    bool DialogKey(TDialogKey key, TShiftState shift);
    // Where the focus goes when the window is first shown.
    TWinControl* FirstFocusControl() const;

protected:
    void ApplyToWindow(TChange what) override;

private:
    void FitToClientSize();
    // Tab (forward) or shift+Tab from the active control leaves the form.
    bool TabLeavesHere(bool forward) const;

    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    int FClientWidth = 0, FClientHeight = 0;
    TScaledValue FScaledClientWidth, FScaledClientHeight, FScaledTextHeight;
    TWinControl* FActiveControl = nullptr;
};

using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;

class TApplication : public TComponent {
public:
    // The title is the executable's name without its extension; the icon is
    // the program's "MAINICON", as the widgetset loads it (the system's
    // default application icon when the program has none).
    explicit TApplication(TComponent* owner, const std::string& exeName = "");
    ~TApplication() override;
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    std::string Title;
    TIcon Icon;
    bool ShowMainForm = true;
    TExceptionEvent OnException;
    TForm* MainForm() const { return FMainForm; }

    void Initialize();
    template <class T>
    void CreateForm(T*& reference)
    {
        T* form = Create<T>(this);
        reference = form;
        if (!FMainForm) FMainForm = form;
    }
    void Run();
    void Terminate();

    // Called inside a catch block: ends any mouse capture, keeps EAbort
    // silent and reports everything else.
    void HandleException(TObject* sender);
    void ShowException(Exception* error);

    // A form took the focus: its OnActivate fires unless it was the last
    // form to hold it.
    void FormActivated(TForm& form);
    void FormDestroyed(TForm& form);

private:
    TForm* FMainForm = nullptr;
    TForm* FLastActiveForm = nullptr;
    bool FTerminated = false;
};

extern TApplication* Application;
