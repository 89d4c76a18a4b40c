/*
 * Implements a label that its parent paints and an option button with a native window. For the
 * label, a change of caption, scale or AutoSize leads to AdjustBounds, which measures the text
 * through the installed widgetset. For the option, user clicks, assistive technology and the
 * published property end in SetChecked, which updates the siblings under the same parent before it
 * fires the click. ApplyToWindow passes the checked state on to the native button.
 */
#include "StdCtrls.h"

#include <algorithm>

#include "Published.h"
#include "WSControls.h"
#include "Widgetset.h"

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
    FAccessibleRole = TAccessibleRole::arStaticText;
}

const TClassInfo& TLabel::StaticClass()
{
    // Built on the first call, which builds the parent's record first; its address stays fixed, so
    // TWidgetset can use it as a map key.
    static const TClassInfo info{
        .Name = "TLabel",
        .Parent = &TGraphicControl::StaticClass(),
        .Construct = Construct<TLabel>,
        .Properties = {StringProperty("Caption", &TLabel::SetCaption),
                       BoolProperty("AutoSize", &TLabel::SetAutoSize),
                       BoolProperty("Transparent", &TLabel::SetTransparent),
                       ComponentProperty("FocusControl", &TLabel::SetFocusControl),
                       EventProperty("OnClick", &TLabel::SetOnClick),
                       EventProperty("OnMouseDown", &TLabel::SetOnMouseDown)}};
    return info;
}

TAccessibleDescription TLabel::AccessibleDescription() const
{
    TAccessibleDescription d = TGraphicControl::AccessibleDescription();
    d.LabelFor = FFocusControl;
    return d;
}

void TLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool value)
{
    FTransparent = value;
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl* control)
{
    if (FFocusControl == control) return;
    TWinControl* previous = FFocusControl;
    FFocusControl = control;
    // Both controls' names change: the old one loses this caption and the new one gains it. Either
    // may be null.
    for (TWinControl* named : {previous, control})
        if (named) named->AccessibleChanged(TAccessibleChange::acName);
}

// The control it names is going away.
void TLabel::Notification(TComponent& component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == TOperation::opRemove && &component == FFocusControl) FFocusControl = nullptr;
}

void TLabel::Paint(TCanvas& canvas)
{
    if (!FTransparent) {
        canvas.Brush.SetColor(Color());
        canvas.FillRect({0, 0, Width(), Height()});
    }
    canvas.Font = Font();
    canvas.TextOut(0, 0, Caption());
}

void TLabel::Loaded() { AdjustBounds(); }

void TLabel::ChangeScale(int multiplier, int divider)
{
    TGraphicControl::ChangeScale(multiplier, divider);
    AdjustBounds();
}

void TLabel::Changed(TChange what)
{
    TGraphicControl::Changed(what);  // first, so the new text shows even if fitting the size fails
    if (what != TChange::Text) return;
    if (FFocusControl) FFocusControl->AccessibleChanged(TAccessibleChange::acName);
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // Nothing is measured while csLoading is set; Loaded asks for the fit again.
    if (!FAutoSize || (ComponentState() & csLoading)) return;
    // An empty caption keeps the height of one line.
    const TSize extent = Widgetset().TextExtent(Font(), Caption().empty() ? " " : Caption());
    SetBounds(Left(), Top(), extent.cx, extent.cy);
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 113, 17);
    FAccessibleRole = TAccessibleRole::arRadioButton;
}

const TClassInfo& TRadioButton::StaticClass()
{
    static const TClassInfo info{
        .Name = "TRadioButton",
        .Parent = &TWinControl::StaticClass(),
        .Construct = Construct<TRadioButton>,
        .Properties = {StringProperty("Caption", &TRadioButton::SetCaption),
                       BoolProperty("Checked", &TRadioButton::SetChecked),
                       EventProperty("OnClick", &TRadioButton::SetOnClick)}};
    return info;
}

void TRadioButton::SetChecked(bool value)
{
    // This early return keeps a click on an already checked option from firing Click again.
    if (FChecked == value) return;
    FChecked = value;
    SetTabStop(value);
    Changed(TChange::Checked);
    AccessibleChanged(TAccessibleChange::acState);
    // Unchecking stops here, so the sibling loop cannot recurse back: with A checked, B's
    // SetChecked(true) calls A's SetChecked(false), which returns here, and then B fires its
    // click.
    if (!value) return;
    if (Parent())
        for (TControl* sibling : Parent()->Controls())
            if (auto* option = dynamic_cast<TRadioButton*>(sibling); option && option != this)
                option->SetChecked(false);
    if (!(ComponentState() & csLoading)) Click();
}

void TRadioButton::UserPress(TMouseButton)
{
    RunGuarded(this, [this] {
        if (CanFocus()) SetFocus();
    });
}

void TRadioButton::UserClick()
{
    if (!Reachable()) return;
    RunGuarded(this, [this] { SetChecked(true); });
}

void TRadioButton::ApplyToWindow(TChange what)
{
    // Only TWSRadioButton has a setter for this change; the others are common to windowed
    // controls.
    if (what == TChange::Checked) return WindowClass<TWSRadioButton>().SetChecked(*this);
    TWinControl::ApplyToWindow(what);
}

void TRadioButton::AccessiblePress()
{
    if (CanFocus()) UserClick();
}

TRadioButton* TRadioButton::NextInGroup(bool forward) const
{
    if (!Parent()) return nullptr;
    std::vector<TRadioButton*> group;
    // This option is kept even when it cannot take the focus, so that its own place can be found;
    // options with another parent are left out.
    for (TWinControl* control : Parent()->TabOrderList())
        if (auto* option = dynamic_cast<TRadioButton*>(control);
            option && option->Parent() == Parent() && (option == this || option->CanFocus()))
            group.push_back(option);
    const auto count = static_cast<int>(group.size());
    const auto index = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
    // Stepping back adds count - 1 rather than -1, so the sum stays non-negative: of three
    // options, back from index 0 is (0 + 2) % 3 = 2, and forward from 2 is 3 % 3 = 0.
    return group[(index + (forward ? 1 : count - 1)) % count];
}
