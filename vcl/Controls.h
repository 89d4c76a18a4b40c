#pragma once
// Controls: places, parents, colours, fonts, mouse presses and the focus.
// A windowed control (form, panel, option button) gets a native window
// from the widgetset; a graphic control (shape, label) is painted and
// hit-tested by its parent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "Types.h"

class TControl;
class TGraphicControl;
class TLabel;
class TWinControl;
class TForm;
class TWSControl;
class TWSGraphicControl;
class TWSHandle;
class TWSWinControl;

// What a control is to assistive technology.
enum class TAccessibleRole { arClient, arWindow, arGrouping, arStaticText, arRadioButton, arToggleButton, arGraphic };

// The action assistive technology offers on a control, as it is now.
enum class TAccessibleAction { aaNone, aaCheck, aaUncheck };

// Everything assistive technology is told about a control, decided here
// (TControl::AccessibleDescription) and only translated by each platform's
// bridge. Which native window has the keyboard focus is the one fact a
// platform adds: this says whether the control can have it.
struct TAccessibleDescription {
    TAccessibleRole Role = TAccessibleRole::arClient;
    std::string Name;
    bool Checkable = false;    // a toggle button or an option
    bool Checked = false;
    bool Focusable = false;    // the keyboard reaches it
    bool Invisible = false;    // it, or a control it is in, is hidden
    bool Unavailable = false;  // it, or a control it is in, is disabled
    bool ReadOnly = false;     // a text to read, not to edit
    // Assistive technology's press (AccessiblePress) does this.
    TAccessibleAction DefaultAction = TAccessibleAction::aaNone;
    // Its caption is read out when the program changes it.
    bool LiveText = false;
    // The label whose caption names it, and the control a label names.
    TControl* LabelledBy = nullptr;
    TControl* LabelFor = nullptr;

    bool operator==(const TAccessibleDescription&) const = default;
};

// What changed about a control that shows on screen. Each windowed kind
// applies the ones it has (WSControls.h): Checked is an option's, Border a
// panel's or a form's, TitleButtons and Icon a form's.
enum class TChange { Bounds, Text, Visible, Enabled, Parent, Font, Color, TabStop, Checked, Border, TitleButtons, Icon };

// What a screen reader is told changed about a control.
enum class TAccessibleChange {
    acState,     // its checked state
    acText,      // its caption, and so its name
    acName,      // only its name: the label that names it changed its caption
    acPlace      // a graphic control moved or was resized, shown, hidden, given
                 // another parent or another face: where and how it shows
};

// How much a control has grown or shrunk since it was made: a fraction in
// lowest terms, so that scales there and back multiply out to exactly 1.
struct TScale {
    std::int64_t Num = 1, Den = 1;
    TScale Times(int multiplier, int divider) const;
    bool operator==(const TScale&) const = default;
};

// A place, size or font height that follows its form's pixels per inch. It
// keeps the value last set by hand and the scale it was set at, and every
// scale is taken from there, never from an earlier rounded result: 96 to 144
// to 192 and back to 96 gives the set value again, where scaling the rounded
// values drifted (a font of -11 went -17, -23 and came back -12).
class TScaledValue {
public:
    // The value at scale `to`, `current` showing at scale `from`. A current
    // value other than what the last scale left was set by hand since: it
    // becomes the value scaled from.
    int Rescale(int current, const TScale& from, const TScale& to);

private:
    int At(const TScale& scale) const;
    int FBase = 0;
    TScale FBaseScale;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent);
    TForm* ParentForm() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
    void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
    void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
    void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    // Place and size, and its own font if it has one, times multiplier /
    // divider from the values last set by hand; a windowed control scales
    // its children too.
    virtual void ChangeScale(int multiplier, int divider);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    // With ParentColor or ParentFont set these are the parent's.
    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    const TFont& Font() const;
    TFont& FontToChange() { return FFont; }  // changing it clears ParentFont
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    TMouseEvent OnMouseDown;
    TNotifyEvent OnClick;
    void SetOnMouseDown(TMouseEvent event) { OnMouseDown = std::move(event); }
    void SetOnClick(TNotifyEvent event) { OnClick = std::move(event); }

    // Entry point: a mouse press on this control at x, y in its own
    // coordinates. An error escaping the handler goes to the application.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);

    virtual void Invalidate() = 0;
    // Something about it that shows changed. A graphic control repaints; a
    // windowed one tells its native window exactly that (TWinControl).
    virtual void Changed(TChange what);

    // What assistive technology reads. The name is AccessibleName when set,
    // else the caption of the label that names the control, else its own caption.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& name);
    TAccessibleRole AccessibleRole() const { return FAccessibleRole; }
    void SetAccessibleRole(TAccessibleRole role) { FAccessibleRole = role; }
    // The label whose FocusControl this is, if any.
    TLabel* AccessibleLabel() const;
    // Whether a toggle button is checked, as assistive technology reads it.
    virtual bool AccessibleChecked() const { return false; }
    // What assistive technology is told about it (TAccessibleDescription).
    virtual TAccessibleDescription AccessibleDescription() const;
    // Tells its window class, which tells assistive technology.
    void AccessibleChanged(TAccessibleChange change);

    // Entry point: assistive technology invoked the control's action. For a
    // graphic control that is a left press at its centre, so its OnMouseDown
    // runs exactly as for the mouse; nothing happens where the mouse could
    // not press it (hidden or disabled).
    virtual void AccessiblePress();

    // The control as one its parent draws and hit-tests, null for a windowed
    // one. Asked on every press and paint, so it is a virtual call rather
    // than a cast.
    virtual TGraphicControl* AsGraphic() { return nullptr; }

    // What the widgetset made for the control (WSControls.h), which the
    // control owns: a windowed control's native window, what stands for a
    // graphic control once its parent has a window. Null while there is none.
    bool HandleAllocated() const { return FHandle != nullptr; }
    TWSHandle* Handle() const { return FHandle.get(); }
    // Makes it, with its children's: a windowed control's when asked (a form
    // when it is shown, a control when its parent gets one or it joins a
    // parent that has one); a graphic control's only inside a parent's window.
    virtual void HandleNeeded() = 0;

protected:
    // The widgetset's window class for this control's class, as the
    // interface WS that the class calls.
    template <class WS>
    WS& WindowClass() const
    {
        return static_cast<WS&>(WindowClassOfThis());
    }
    // Destroys it: the native object first, the control still whole.
    virtual void DestroyHandle() = 0;
    // Its parent's window is going, and with it everything inside: its
    // handle, and those of the controls inside it, join `going`, the
    // innermost first. Its parent tells it.
    virtual void HandlesGoing(std::vector<std::unique_ptr<TWSHandle>>& going);
    friend class TWinControl;
    // What the widgetset makes lives inside the parent's window: there is
    // none off every window, and one is made on joining one. Whether it was
    // made or destroyed here.
    bool HandleFollowsParent();
    // Tells its window class what assistive technology now reads differently.
    virtual void AnnounceAccessible(TAccessibleChange change) = 0;

    void Click();
    // Its own font's height to the control's scale (FScale), having been at
    // `from`; a control that takes its parent's font has none of its own.
    void ScaleOwnFont(const TScale& from);
    // Whether changes are passed to the widgetset: not while the control is
    // read from its definition or destroyed.
    bool ShowsChanges() const;
    // It and every parent up to the form are visible and enabled.
    bool Reachable() const;

    std::string FCaption;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TAccessibleRole FAccessibleRole = TAccessibleRole::arClient;
    // How much it has been scaled since it was made.
    TScale FScale;

private:
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TScaledValue FScaledLeft, FScaledTop, FScaledWidth, FScaledHeight, FScaledFontHeight;
    TFont FFont;
    bool FParentFont = true;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FAccessibleName;

protected:
    std::unique_ptr<TWSHandle> FHandle;

private:
    TWSControl& WindowClassOfThis() const;
};

class TGraphicControl : public TControl {
public:
    // The interface of the widgetset's class for this kind of control.
    using TWSClass = TWSGraphicControl;

    using TControl::TControl;
    ~TGraphicControl() override;
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    void BeforeDestruction() override;
    void HandleNeeded() override;

    // Paints in its own coordinates; the parent has set the canvas up.
    virtual void Paint(TCanvas& canvas) = 0;
    void Invalidate() override;
    TGraphicControl* AsGraphic() override { return this; }
    void SetBounds(int left, int top, int width, int height) override;
    // Repaints, and tells assistive technology where it now shows.
    void Changed(TChange what) override;

protected:
    void DestroyHandle() override;
    void AnnounceAccessible(TAccessibleChange change) override;
};

enum class TDialogKey { Tab, Left, Right, Up, Down };

class TWinControl : public TControl {
public:
    // The interface of the widgetset's window class for this kind of control.
    using TWSClass = TWSWinControl;

    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    void BeforeDestruction() override;

    // Its native window, with every property applied once, and then its
    // children's.
    void HandleNeeded() override;

    // Children in creation order, which is also the order they are painted in.
    const std::vector<TControl*>& Controls() const { return FControls; }
    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);

    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value) { FCtl3D = value; }
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value) { FParentCtl3D = value; }

    bool CanFocus() const;
    void SetFocus();
    // A tab stop or an option is focusable: Tab reaches a group's checked
    // option only, the arrows every option.
    TAccessibleDescription AccessibleDescription() const override;
    // All windowed descendants in tab order, each container followed by its own.
    std::vector<TWinControl*> TabOrderList() const;
    // The next control after current in tab order (wrapping), optionally only
    // tab stops, optionally only direct children.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                 bool checkParent) const;

    // The client area in its own coordinates: inside any border.
    virtual TRect ClientRect() const { return {0, 0, Width(), Height()}; }
    // The topmost shown, enabled graphic control at a client point.
    TControl* ControlAtPos(TPoint clientPoint) const;

    // Entry points for the widgetset, in client coordinates.
    // A press in this window goes to the graphic control under it, or else
    // to this control's own MouseDown; a window hidden or disabled (or in
    // one that is) takes none, whatever the platform let through.
    void DeliverMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // Paints the graphic children over the background.
    void PaintControls(TCanvas& canvas) const;
    // The native window took the keyboard focus.
    virtual void FocusGained();

    void Invalidate() override;
    void InvalidateRect(const TRect& clientRect);
    void SetBounds(int left, int top, int width, int height) override;
    void ChangeScale(int multiplier, int divider) override;
    void Changed(TChange what) override;

protected:
    void DestroyHandle() override;
    void HandlesGoing(std::vector<std::unique_ptr<TWSHandle>>& going) override;
    void AnnounceAccessible(TAccessibleChange change) override;
    // Tells the native window of one change. A kind with properties of its
    // own applies them and passes the rest on.
    virtual void ApplyToWindow(TChange what);

    bool FTabStop = false;

private:
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
};

// Scales each control (ChangeScale), every one of them even when one fails,
// so that no control is left at the old scale; the first error goes on.
void ChangeScaleOfEach(const std::vector<TControl*>& controls, int multiplier, int divider);

// Runs an event's work; an error escaping it goes to the application's
// HandleException, so one failing event never ends the program.
void HandleEventException(TObject* sender);

template <class Work>
void RunGuarded(TObject* sender, Work&& work)
{
    try {
        work();
    } catch (...) {
        HandleEventException(sender);
    }
}
