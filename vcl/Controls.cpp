#include "Controls.h"

#include <algorithm>

#include "Forms.h"
#include "Published.h"
#include "StdCtrls.h"
#include "Widgetset.h"

namespace {
const std::vector<std::pair<std::string, TAccessibleRole>> kAccessibleRoles{
    {"arClient", TAccessibleRole::arClient},           {"arWindow", TAccessibleRole::arWindow},
    {"arGrouping", TAccessibleRole::arGrouping},       {"arStaticText", TAccessibleRole::arStaticText},
    {"arRadioButton", TAccessibleRole::arRadioButton}, {"arToggleButton", TAccessibleRole::arToggleButton},
    {"arGraphic", TAccessibleRole::arGraphic}};
}

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner)
{
    FFont.OnChange = [this] {
        FParentFont = false;
        StateChanged();
    };
}

TControl::~TControl()
{
    if (FParent) FParent->RemoveControl(*this);
}

const TClassInfo& TControl::StaticClass()
{
    static const TClassInfo info{
        .Name = "TControl",
        .Parent = &TComponent::StaticClass(),
        .Properties = Join({IntProperty("Left", &TControl::SetLeft),
                            IntProperty("Top", &TControl::SetTop),
                            IntProperty("Width", &TControl::SetWidth),
                            IntProperty("Height", &TControl::SetHeight),
                            BoolProperty("Visible", &TControl::SetVisible),
                            BoolProperty("Enabled", &TControl::SetEnabled),
                            ColorProperty("Color", &TControl::SetColor),
                            BoolProperty("ParentColor", &TControl::SetParentColor),
                            BoolProperty("ParentFont", &TControl::SetParentFont),
                            StringProperty("AccessibleName", &TControl::SetAccessibleName),
                            EnumProperty("AccessibleRole", &TControl::SetAccessibleRole, kAccessibleRoles)},
                           NestedProperties("Font", &TControl::FontToChange))};
    return info;
}

void TControl::SetParent(TWinControl* parent)
{
    if (FParent == parent) return;
    if (FParent) FParent->RemoveControl(*this);
    FParent = parent;
    if (FParent) FParent->InsertControl(*this);
    StateChanged();
}

TForm* TControl::ParentForm() const
{
    const TControl* control = this;
    while (control->FParent) control = control->FParent;
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TControl::ChangeScale(int multiplier, int divider)
{
    SetBounds(MulDivRound(FLeft, multiplier, divider), MulDivRound(FTop, multiplier, divider),
              MulDivRound(FWidth, multiplier, divider), MulDivRound(FHeight, multiplier, divider));
}

void TControl::SetCaption(const std::string& caption)
{
    if (FCaption == caption) return;
    FCaption = caption;
    AccessibleChanged(TAccessibleChange::acText);  // first: fitting the new text may fail
    TextChanged();
}

TColor TControl::Color() const
{
    return FParentColor && FParent ? FParent->Color() : FColor;
}

void TControl::SetColor(TColor color)
{
    FColor = color;
    FParentColor = false;
    StateChanged();
}

void TControl::SetParentColor(bool value)
{
    FParentColor = value;
    StateChanged();
}

const TFont& TControl::Font() const
{
    return FParentFont && FParent ? FParent->Font() : FFont;
}

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    StateChanged();
}

void TControl::SetVisible(bool visible)
{
    FVisible = visible;
    StateChanged();
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    StateChanged();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Dispatch(this, [&] {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    });
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

std::string TControl::AccessibleName() const
{
    if (!FAccessibleName.empty()) return FAccessibleName;
    if (const TControl* label = AccessibleLabel()) return label->Caption();
    return FCaption;
}

void TControl::SetAccessibleName(const std::string& name)
{
    if (FAccessibleName == name) return;
    FAccessibleName = name;
    AccessibleChanged(TAccessibleChange::acName);
}

TLabel* TControl::AccessibleLabel() const
{
    if (!Owner()) return nullptr;
    for (TComponent* component : Owner()->Components())
        if (auto* label = dynamic_cast<TLabel*>(component); label && label->FocusControl() == this) return label;
    return nullptr;
}

void TControl::AccessibleChanged(TAccessibleChange change)
{
    if (Notifies())
        Widgetset().AccessibleChanged(*this, change);
}

bool TControl::Notifies() const
{
    return HasWidgetset() && !(ComponentState() & (csLoading | csDestroying));
}

bool TControl::Reachable() const
{
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled()) return false;
    return true;
}

void TControl::AccessiblePress()
{
    if (!Reachable()) return;
    MouseDown(TMouseButton::mbLeft, ssLeft, Width() / 2, Height() / 2);
}

// ---- TGraphicControl ----

const TClassInfo& TGraphicControl::StaticClass()
{
    static const TClassInfo info{.Name = "TGraphicControl", .Parent = &TControl::StaticClass()};
    return info;
}

TGraphicControl::~TGraphicControl()
{
    // The widgetset may hold a description of it for assistive technology.
    if (HasWidgetset()) Widgetset().AccessibleChanged(*this, TAccessibleChange::acDestroyed);
}

void TGraphicControl::Invalidate()
{
    if (Parent()) Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    if (BoundsRect() == Bounds(left, top, width, height)) return;
    Invalidate();
    TControl::SetBounds(left, top, width, height);
    Invalidate();
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl()
{
    FState |= csDestroying;
    if (TForm* form = ParentForm(); form && form->ActiveControl() == this) form->SetActiveControl(nullptr);
    if (Parent()) std::erase(Parent()->FTabList, this);
    // A windowed control takes its children with it, the last one first.
    while (!FControls.empty()) Free(FControls.back());
    if (HasWidgetset()) Widgetset().DestroyHandle(*this);  // when deleted without Free
}

void TWinControl::BeforeDestruction()
{
    TControl::BeforeDestruction();
    if (HasWidgetset()) Widgetset().DestroyHandle(*this);
}

void TWinControl::StateChanged()
{
    Changed();
    // Children that take their colour or font from here change with it.
    for (TControl* child : FControls)
        if (child->ParentColor() || child->ParentFont()) child->StateChanged();
}

const TClassInfo& TWinControl::StaticClass()
{
    static const TClassInfo info{
        .Name = "TWinControl",
        .Parent = &TControl::StaticClass(),
        .Properties = {IntProperty("TabOrder", &TWinControl::SetTabOrder),
                       BoolProperty("TabStop", &TWinControl::SetTabStop),
                       BoolProperty("Ctl3D", &TWinControl::SetCtl3D),
                       BoolProperty("ParentCtl3D", &TWinControl::SetParentCtl3D)}};
    return info;
}

void TWinControl::InsertControl(TControl& control)
{
    FControls.push_back(&control);
    if (auto* windowed = dynamic_cast<TWinControl*>(&control)) FTabList.push_back(windowed);
    control.Invalidate();
}

void TWinControl::RemoveControl(TControl& control)
{
    if (std::find(FControls.begin(), FControls.end(), &control) == FControls.end()) return;
    std::erase(FControls, &control);
    std::erase_if(FTabList, [&](TWinControl* windowed) { return windowed == &control; });
    InvalidateRect(control.BoundsRect());
}

int TWinControl::TabOrder() const
{
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value)
{
    if (FTabStop == value) return;
    FTabStop = value;
    Changed();
}

bool TWinControl::CanFocus() const { return Reachable(); }

void TWinControl::SetFocus()
{
    Widgetset().SetFocus(*this);
    FocusReceived();
}

std::vector<TWinControl*> TWinControl::TabOrderList() const
{
    std::vector<TWinControl*> list;
    for (TWinControl* child : FTabList) {
        list.push_back(child);
        auto nested = child->TabOrderList();
        list.insert(list.end(), nested.begin(), nested.end());
    }
    return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          bool checkParent) const
{
    const auto list = TabOrderList();
    if (list.empty()) return nullptr;
    const auto count = static_cast<int>(list.size());
    const auto found = std::find(list.begin(), list.end(), current);
    int start = found != list.end() ? static_cast<int>(found - list.begin()) : (forward ? count - 1 : 0);
    int i = start;
    do {
        i = forward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* candidate = list[i];
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
            (!checkParent || candidate->Parent() == this))
            return candidate;
    } while (i != start);
    return nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint clientPoint) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* control = *it;
        if (control->AsGraphic() && control->Visible() && control->Enabled() &&
            control->BoundsRect().Contains(clientPoint))
            return control;
    }
    return nullptr;
}

void TWinControl::MouseDownAt(TMouseButton button, TShiftState shift, int x, int y)
{
    const TPoint point{x, y};
    if (TControl* target = ControlAtPos(point))
        target->MouseDown(button, shift, point.X - target->Left(), point.Y - target->Top());
    else
        MouseDown(button, shift, point.X, point.Y);
}

void TWinControl::PaintControls(TCanvas& canvas) const
{
    for (TControl* control : FControls) {
        TGraphicControl* graphic = control->AsGraphic();
        if (!graphic || !graphic->Visible()) continue;
        canvas.SetViewport(graphic->BoundsRect());
        Dispatch(graphic, [&] { graphic->Paint(canvas); });
    }
}

void TWinControl::FocusReceived()
{
    if (TForm* form = ParentForm()) form->SetActiveControl(this);
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::InvalidateRect(const TRect& clientRect)
{
    if (Notifies())
        Widgetset().Invalidate(*this, clientRect);
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (BoundsRect() == Bounds(left, top, width, height)) return;
    TControl::SetBounds(left, top, width, height);
    Changed();
}

void TWinControl::ChangeScale(int multiplier, int divider)
{
    TControl::ChangeScale(multiplier, divider);
    for (TControl* child : FControls) child->ChangeScale(multiplier, divider);
}

void TWinControl::Changed()
{
    if (Notifies())
        Widgetset().ControlChanged(*this);
}
