/*
 * Implements a painted shape and a bordered panel, and lists the properties of each that a form
 * definition may set. Setters store a value and announce only the changes that matter: the shape
 * repaints itself and recomputes its accessible state when its brush changes, while the panel
 * passes a border change through ApplyToWindow to its window. The class tables tie names in a
 * stream to these setters.
 */
#include "ExtCtrls.h"

#include "Published.h"
#include "WSControls.h"

// ---- TShape ----

TShape::TShape(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 65);
    FAccessibleRole = TAccessibleRole::arGraphic;
    FBrush.OnChange = [this] {
        Invalidate();
        UpdateAccessibleChecked();
    };
    FPen.OnChange = [this] { Invalidate(); };
}

// The table is built on the first call, and asking for the parent's table builds that one first.
// Brush and Pen each have a const and a non-const overload, so the casts choose the one that
// returns a writable object.
const TClassInfo& TShape::StaticClass()
{
    static const TClassInfo info{
        .Name = "TShape",
        .Parent = &TGraphicControl::StaticClass(),
        .Construct = Construct<TShape>,
        .Properties = Join({EventProperty("OnMouseDown", &TShape::SetOnMouseDown),
                            ColorProperty("AccessibleCheckedColor", &TShape::SetAccessibleCheckedColor)},
                           NestedProperties("Brush", static_cast<TBrush& (TShape::*)()>(&TShape::Brush)),
                           NestedProperties("Pen", static_cast<TPen& (TShape::*)()>(&TShape::Pen)))};
    return info;
}

void TShape::SetAccessibleCheckedColor(TColor color)
{
    FAccessibleCheckedColor = color;
    UpdateAccessibleChecked();
}

void TShape::SetAccessibleChecked(bool checked)
{
    // Assistive technology hears only of real changes, though each brush change leads here.
    if (FAccessibleChecked == checked) return;
    FAccessibleChecked = checked;
    AccessibleChanged(TAccessibleChange::acState);
}

void TShape::UpdateAccessibleChecked()
{
    // With no colour set the flag is left as it stands, so a value given through
    // SetAccessibleChecked remains.
    if (FAccessibleCheckedColor) SetAccessibleChecked(FBrush.Color() == *FAccessibleCheckedColor);
}

void TShape::Paint(TCanvas& canvas)
{
    canvas.Pen = FPen;
    canvas.Brush = FBrush;
    canvas.Rectangle(0, 0, Width(), Height());
}

// ---- TPanel ----

namespace {
const std::vector<std::pair<std::string, TBevelCut>> kBevelCuts{
    {"bvNone", TBevelCut::bvNone}, {"bvLowered", TBevelCut::bvLowered}, {"bvRaised", TBevelCut::bvRaised}};
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 185, 41);
    FParentColor = false;  // a panel keeps its own face colour
    FAccessibleRole = TAccessibleRole::arGrouping;
}

const TClassInfo& TPanel::StaticClass()
{
    static const TClassInfo info{
        .Name = "TPanel",
        .Parent = &TWinControl::StaticClass(),
        .Construct = Construct<TPanel>,
        .Properties = {StringProperty("Caption", &TPanel::SetCaption),
                       EnumProperty("BevelOuter", &TPanel::SetBevelOuter, kBevelCuts),
                       EnumProperty("BevelInner", &TPanel::SetBevelInner, kBevelCuts),
                       EnumProperty("BorderStyle", &TPanel::SetBorderStyle, kBorderStyleNames),
                       EventProperty("OnClick", &TPanel::SetOnClick),
                       EventProperty("OnMouseDown", &TPanel::SetOnMouseDown)}};
    return info;
}

void TPanel::SetBevelOuter(TBevelCut value) { FBevelOuter = value; }

void TPanel::SetBevelInner(TBevelCut value) { FBevelInner = value; }

void TPanel::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    Changed(TChange::Border);
}

void TPanel::ApplyToWindow(TChange what)
{
    // Only the border is handled here; other changes belong to the base class.
    if (what != TChange::Border) return TWinControl::ApplyToWindow(what);
    WindowClass<TWSPanel>().SetBorderStyle(*this);
    // The client area moved with the border, and the children's windows with it.
    for (TControl* child : Controls())
        if (auto* windowed = dynamic_cast<TWinControl*>(child); windowed && windowed->HandleAllocated())
            windowed->Changed(TChange::Bounds);
}

// The size left inside the border: a 185 by 41 panel with bsSingle gives 183 by 39.
TRect TPanel::ClientRect() const
{
    const int border = FBorderStyle == TBorderStyle::bsSingle ? 1 : 0;
    return {0, 0, Width() - 2 * border, Height() - 2 * border};
}
