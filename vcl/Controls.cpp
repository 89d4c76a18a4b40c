/*
 * Keeps the state of controls and passes what changes on to the native side. A graphic control
 * answers a change by repainting through its parent, a windowed one by telling its window class;
 * both hold changes back while loading or being destroyed. Handles follow the parent chain: a
 * window is made before those of its children, and the handles inside it are detached before it
 * goes. Presses and painting come in through a windowed parent, which finds its graphic children
 * itself. Scaling starts from the values last set by hand.
 */
#include "Controls.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <numeric>

#include "Forms.h"
#include "Published.h"
#include "StdCtrls.h"
#include "WSControls.h"
#include "Widgetset.h"

namespace {
const std::vector<std::pair<std::string, TAccessibleRole>> kAccessibleRoles{
    {"arClient", TAccessibleRole::arClient},           {"arWindow", TAccessibleRole::arWindow},
    {"arGrouping", TAccessibleRole::arGrouping},       {"arStaticText", TAccessibleRole::arStaticText},
    {"arRadioButton", TAccessibleRole::arRadioButton}, {"arToggleButton", TAccessibleRole::arToggleButton},
    {"arGraphic", TAccessibleRole::arGraphic}};
}

// ---- scaling ----

TScale TScale::Times(int multiplier, int divider) const
{
    // From 1/1, a factor of 144/96 has the common divisor 48 and gives 3/2; a further 96/144 makes
    // 288/288, which is 1/1 again. Reducing at each step also keeps the numbers small.
    std::int64_t num = Num * multiplier, den = Den * divider;
    if (den < 0) num = -num, den = -den;
    const std::int64_t common = std::gcd(num, den);
    // The divisor is 0 when both parts are 0; the fraction then stays as it is, without a division
    // by zero.
    return common > 1 ? TScale{num / common, den / common} : TScale{num, den};
}

int TScaledValue::Rescale(int current, const TScale& from, const TScale& to)
{
    // The first call takes this path too: the base starts as 0, so a width of 75 becomes the base
    // at the scale given as from. A value set by hand that happens to equal the scaled one keeps
    // the old base.
    if (current != At(from)) {
        FBase = current;
        FBaseScale = from;
    }
    return At(to);
}

// Rounded half away from zero, as MulDivRound rounds.
int TScaledValue::At(const TScale& scale) const
{
    // The divisor is positive because ChangeScale lets only positive factors into a scale. A base
    // of -11 set at 1/1 gives -33 and 2 at scale 3/2; (66 + 2) / 4 is 17, and the sign put back
    // makes -17.
    const std::int64_t num = FBase * scale.Num * FBaseScale.Den, den = scale.Den * FBaseScale.Num;
    const std::int64_t rounded = (2 * std::llabs(num) + den) / (2 * den);
    return static_cast<int>(num < 0 ? -rounded : rounded);
}

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner)
{
    // A change to the control's own font means that it stops following its parent's. Code that
    // must leave ParentFont set may not change FFont; the early return in ScaleOwnFont keeps to
    // this.
    FFont.OnChange = [this] {
        FParentFont = false;
        Changed(TChange::Font);
    };
}

TControl::~TControl()
{
    if (FParent) FParent->RemoveControl(*this);
}

const TClassInfo& TControl::StaticClass()
{
    // Built on first use, and asking for the parent's table here makes sure that one exists first.
    // The Font entry reaches the control's own font, so a change made through it clears
    // ParentFont.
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
    // FParent must be the new parent before InsertControl runs, since a graphic control repaints
    // through it. Changed comes last because it compares the control's handle with the new
    // parent's. With a null parent the control is only taken out, and Changed can then drop its
    // handle.
    FParent = parent;
    if (FParent) FParent->InsertControl(*this);
    Changed(TChange::Parent);
}

TForm* TControl::ParentForm() const
{
    const TControl* control = this;
    while (control->FParent) control = control->FParent;
    // Gives null when the topmost control is no form. That also holds once a form's destructor has
    // reached TWinControl, where the cast no longer finds a TForm.
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Only stores the place; the overrides compare it with the old one first and pass a difference
    // on.
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TControl::ChangeScale(int multiplier, int divider)
{
    if (multiplier <= 0 || divider <= 0) return;  // no scale
    // Rescale needs both the scale the current values show at and the new one, so the old is saved
    // before FScale moves on. All four results go through one SetBounds call, so the control moves
    // once. From 96 to 144 pixels per inch a width of 75 is 112.5 and becomes 113.
    const TScale from = FScale;
    FScale = FScale.Times(multiplier, divider);
    ScaleOwnFont(from);
    SetBounds(FScaledLeft.Rescale(FLeft, from, FScale), FScaledTop.Rescale(FTop, from, FScale),
              FScaledWidth.Rescale(FWidth, from, FScale), FScaledHeight.Rescale(FHeight, from, FScale));
}

void TControl::ScaleOwnFont(const TScale& from)
{
    if (FParentFont && FParent) return;
    FFont.SetHeight(FScaledFontHeight.Rescale(FFont.Height(), from, FScale));
}

void TControl::SetCaption(const std::string& caption)
{
    if (FCaption == caption) return;
    FCaption = caption;
    AccessibleChanged(TAccessibleChange::acText);  // first: fitting the new text may fail
    Changed(TChange::Text);
}

TColor TControl::Color() const
{
    // Climbs until a control has its own colour or has no parent. FColor is kept meanwhile and
    // counts again when ParentColor is cleared.
    return FParentColor && FParent ? FParent->Color() : FColor;
}

void TControl::SetColor(TColor color)
{
    FColor = color;
    // Setting the colour it already shows still matters, as the control no longer follows its
    // parent afterwards.
    FParentColor = false;
    Changed(TChange::Color);
}

void TControl::SetParentColor(bool value)
{
    FParentColor = value;
    Changed(TChange::Color);
}

const TFont& TControl::Font() const
{
    return FParentFont && FParent ? FParent->Font() : FFont;
}

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    Changed(TChange::Font);
}

void TControl::SetVisible(bool visible)
{
    FVisible = visible;
    Changed(TChange::Visible);
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Changed(TChange::Enabled);
}

void TControl::Changed(TChange) { Invalidate(); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    RunGuarded(this, [&] {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    });
}

void TControl::Click()
{
    // Not guarded as MouseDown is: an error in the handler goes on to the caller of Click.
    if (OnClick) OnClick(this);
}

std::string TControl::AccessibleName() const
{
    if (!FAccessibleName.empty()) return FAccessibleName;
    // A label that names the control wins even when its caption is empty; the control's own
    // caption is then not used.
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
    // Only components of the same owner are searched, in list order, so the first of two labels
    // that name one control counts.
    for (TComponent* component : Owner()->Components())
        if (auto* label = dynamic_cast<TLabel*>(component); label && label->FocusControl() == this) return label;
    return nullptr;
}

TAccessibleDescription TControl::AccessibleDescription() const
{
    TAccessibleDescription d;
    d.Role = AccessibleRole();
    d.Name = AccessibleName();
    d.Checkable = d.Role == TAccessibleRole::arToggleButton || d.Role == TAccessibleRole::arRadioButton;
    d.Checked = d.Checkable && AccessibleChecked();
    // One hidden or disabled control up the chain is enough: an enabled toggle button on a
    // disabled panel is reported as unavailable.
    for (const TControl* control = this; control; control = control->Parent()) {
        d.Invisible = d.Invisible || !control->Visible();
        d.Unavailable = d.Unavailable || !control->Enabled();
    }
    d.ReadOnly = d.LiveText = d.Role == TAccessibleRole::arStaticText;
    // An option offers aaCheck even when it is checked, whereas a toggle button's action depends
    // on its state.
    if (d.Role == TAccessibleRole::arRadioButton) d.DefaultAction = TAccessibleAction::aaCheck;
    if (d.Role == TAccessibleRole::arToggleButton)
        d.DefaultAction = d.Checked ? TAccessibleAction::aaUncheck : TAccessibleAction::aaCheck;
    d.LabelledBy = AccessibleLabel();
    return d;
}

void TControl::AccessibleChanged(TAccessibleChange change)
{
    if (FHandle && ShowsChanges()) AnnounceAccessible(change);
}

// Looked up by the run-time class, which inside a destructor is only the class being destroyed.
// BeforeDestruction gives up the handle earlier, while the lookup still starts from the most
// derived class.
TWSControl& TControl::WindowClassOfThis() const { return Widgetset().WindowClass(ClassInfo()); }

void TControl::HandlesGoing(std::vector<std::unique_ptr<TWSHandle>>& going)
{
    // Moving the handle out leaves FHandle null, so HandleAllocated is false from here on, before
    // the handle itself is released.
    if (FHandle) going.push_back(std::move(FHandle));
}

// Whether it is inside a native window: its parent has one.
static bool InWindow(const TControl& control) { return control.Parent() && control.Parent()->HandleAllocated(); }

bool TControl::HandleFollowsParent()
{
    const bool inWindow = InWindow(*this);
    // Nothing to do when both or neither have one. A move between two parents with windows thus
    // returns false, and TWinControl::Changed goes on to move the existing window.
    if (inWindow == HandleAllocated()) return false;
    if (inWindow)
        HandleNeeded();
    else
        DestroyHandle();
    return true;
}

bool TControl::ShowsChanges() const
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
    // The point is in the control's own coordinates: 75 by 25 is pressed at 37, 12.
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
    DestroyHandle();  // when deleted without Free
}

void TGraphicControl::BeforeDestruction()
{
    TControl::BeforeDestruction();
    DestroyHandle();
}

void TGraphicControl::HandleNeeded()
{
    // Asking again is harmless, and so is asking too early: a parent that gets its window later
    // calls this for each child.
    if (FHandle || !InWindow(*this)) return;
    FHandle = WindowClass<TWSGraphicControl>().CreateHandle(*this);
}

void TGraphicControl::DestroyHandle()
{
    if (!FHandle) return;
    // The window class is told while FHandle is still set; with no widgetset the handle is just
    // released.
    if (HasWidgetset()) WindowClass<TWSGraphicControl>().DestroyHandle(*this);
    FHandle.reset();
}

void TGraphicControl::AnnounceAccessible(TAccessibleChange change)
{
    WindowClass<TWSGraphicControl>().AccessibleChanged(*this, change);
}

void TGraphicControl::Invalidate()
{
    if (Parent()) Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    if (BoundsRect() == Bounds(left, top, width, height)) return;
    // Invalidate uses the bounds of the moment, so it runs on both sides of the change: first for
    // the area being left, then for the one taken up.
    Invalidate();
    TControl::SetBounds(left, top, width, height);
    Invalidate();
    AccessibleChanged(TAccessibleChange::acPlace);
}

void TGraphicControl::Changed(TChange what)
{
    TControl::Changed(what);
    // Made on joining a window, it is then said to show there.
    if (what == TChange::Parent && ShowsChanges()) HandleFollowsParent();
    // A new text or colour needs only the repaint above; these three alter where or how the
    // control shows.
    if (what == TChange::Visible || what == TChange::Parent || what == TChange::Font)
        AccessibleChanged(TAccessibleChange::acPlace);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl()
{
    // Set first, so that ShowsChanges is false while the children below leave and no repaint is
    // sent for them.
    FState |= csDestroying;
    // The form must not keep a destroyed control as its active one.
    if (TForm* form = ParentForm(); form && form->ActiveControl() == this) form->SetActiveControl(nullptr);
    // RemoveControl runs only from the TControl destructor, when this is no longer a TWinControl;
    // the tab list holds it as one, so it lets go here.
    if (Parent()) std::erase(Parent()->FTabList, this);
    // A windowed control takes its children with it, the last one first.
    while (!FControls.empty()) Free(FControls.back());
    DestroyHandle();  // when deleted without Free
}

void TWinControl::BeforeDestruction()
{
    TControl::BeforeDestruction();
    DestroyHandle();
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

void TWinControl::HandleNeeded()
{
    if (FHandle) return;
    auto& windowClass = WindowClass<TWSWinControl>();
    // FHandle has to be set before the children are asked, since a graphic child makes its handle
    // only if its parent has one. Changed drops what is set while there is no window, so the
    // properties listed below are applied from their current values.
    FHandle = windowClass.CreateHandle(*this);
    windowClass.HandleCreated(*this);
    for (TChange what : {TChange::Font, TChange::Color, TChange::Enabled, TChange::Text, TChange::Bounds,
                         TChange::TabStop, TChange::Visible, TChange::Checked, TChange::Border,
                         TChange::TitleButtons, TChange::Icon})
        ApplyToWindow(what);
    for (TControl* child : FControls) child->HandleNeeded();
}

void TWinControl::DestroyHandle()
{
    if (!FHandle) return;
    // Nothing inside holds a handle while the window goes (WSControls.h).
    std::vector<std::unique_ptr<TWSHandle>> going;
    for (TControl* child : FControls) child->HandlesGoing(going);
    // FHandle is null while the native window goes, so a change or repaint that a callback sets
    // off stops at the handle checks. The window class gets the handle as an argument instead.
    const std::unique_ptr<TWSHandle> own = std::move(FHandle);
    if (HasWidgetset()) WindowClass<TWSWinControl>().DestroyHandle(*this, *own);
    // Released one by one to keep the order, innermost first; the control's own handle follows
    // when the function ends.
    for (auto& handle : going) handle.reset();
}

void TWinControl::HandlesGoing(std::vector<std::unique_ptr<TWSHandle>>& going)
{
    // Children come before their container: for a panel holding A and B, the list receives A, B
    // and then the panel.
    for (TControl* child : FControls) child->HandlesGoing(going);
    TControl::HandlesGoing(going);
}

void TWinControl::AnnounceAccessible(TAccessibleChange change)
{
    WindowClass<TWSWinControl>().AccessibleChanged(*this, change);
}

void TWinControl::Changed(TChange what)
{
    if (!ShowsChanges()) return;
    // Made on joining a window, with every property; or gone with it.
    if (what == TChange::Parent && HandleFollowsParent()) return;
    // Without a window the new value is only stored; HandleNeeded applies it later.
    if (!FHandle) return;
    // After the window itself, a colour or font change travels down the tree. A child that follows
    // its parent gets the same call and passes it on; one with its own colour or font stops it for
    // everything inside.
    ApplyToWindow(what);
    if (what == TChange::Parent) {
        // What it takes from its parent may differ under the new one.
        if (ParentColor()) Changed(TChange::Color);
        if (ParentFont()) Changed(TChange::Font);
        return;
    }
    // Children that take their colour or font from here change with it.
    for (TControl* child : FControls)
        if ((what == TChange::Color && child->ParentColor()) || (what == TChange::Font && child->ParentFont()))
            child->Changed(what);
}

void TWinControl::ApplyToWindow(TChange what)
{
    auto& window = WindowClass<TWSWinControl>();
    switch (what) {
    case TChange::Bounds: window.SetBounds(*this); break;
    case TChange::Text: window.SetText(*this); break;
    case TChange::Visible: window.SetVisible(*this); break;
    case TChange::Enabled: window.SetEnabled(*this); break;
    case TChange::Parent: window.SetParent(*this); break;
    case TChange::Font: window.SetFont(*this); break;
    case TChange::Color: window.SetColor(*this); break;
    case TChange::TabStop: window.SetTabStop(*this); break;
    case TChange::Checked:
    case TChange::Border:
    case TChange::TitleButtons:
    case TChange::Icon: break;  // not a plain window's
    }
}

void TWinControl::InsertControl(TControl& control)
{
    // Added at the end, so among graphic children it is painted over the earlier ones, and a
    // windowed control comes last in tab order.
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
    // Without a parent there is no list to take a place in, and the order is not remembered.
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    // Taken out first, so valid places run from 0 to the number of the others. In A, B, C, order 1
    // for A gives B, A, C, and 99 is cut to 2 and gives B, C, A.
    std::erase(list, this);
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value)
{
    if (FTabStop == value) return;
    FTabStop = value;
    Changed(TChange::TabStop);
}

bool TWinControl::CanFocus() const { return Reachable(); }

TAccessibleDescription TWinControl::AccessibleDescription() const
{
    TAccessibleDescription d = TControl::AccessibleDescription();
    d.Focusable = TabStop() || d.Role == TAccessibleRole::arRadioButton;
    return d;
}

void TWinControl::SetFocus()
{
    if (FHandle) WindowClass<TWSWinControl>().SetFocus(*this);
    // The qualified call records the active control in the form, with or without a window, and
    // does not run an override of FocusGained.
    TWinControl::FocusGained();
}

std::vector<TWinControl*> TWinControl::TabOrderList() const
{
    std::vector<TWinControl*> list;
    // Goes depth first: a panel holding A and B, followed by C, gives panel, A, B, C. The control
    // itself is not in its own list.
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
    // A current control that is not in the list, null included, starts at the far end so that the
    // first step lands on the edge. With 4 controls, forward starts at 3 and tries 0, backward
    // starts at 0 and tries 3.
    int start = found != list.end() ? static_cast<int>(found - list.begin()) : (forward ? count - 1 : 0);
    int i = start;
    // The start is tried last, so the current control comes back when it alone fits, and null when
    // none does. Adding count - 1 steps back without a negative index.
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
    // Searched from the end because later children are painted over earlier ones. A hidden or
    // disabled graphic control is passed over, so the press can reach one beneath it.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* control = *it;
        if (control->AsGraphic() && control->Visible() && control->Enabled() &&
            control->BoundsRect().Contains(clientPoint))
            return control;
    }
    return nullptr;
}

void TWinControl::DeliverMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Reachable()) return;
    const TPoint point{x, y};
    // The target gets the point relative to its own corner: a press at 50, 40 on a shape placed at
    // 30, 10 arrives as 20, 30.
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
        // Set anew for each child, as each paints in its own coordinates. An error in one Paint is
        // caught per child, so the rest are still painted.
        canvas.SetViewport(graphic->BoundsRect());
        RunGuarded(graphic, [&] { graphic->Paint(canvas); });
    }
}

void TWinControl::FocusGained()
{
    if (TForm* form = ParentForm()) form->SetActiveControl(this);
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::InvalidateRect(const TRect& clientRect)
{
    if (FHandle && ShowsChanges()) WindowClass<TWSWinControl>().Invalidate(*this, clientRect);
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    // Unchanged bounds end here, so the native window is not told of them again.
    if (BoundsRect() == Bounds(left, top, width, height)) return;
    TControl::SetBounds(left, top, width, height);
    Changed(TChange::Bounds);
}

void TWinControl::ChangeScale(int multiplier, int divider)
{
    TControl::ChangeScale(multiplier, divider);
    // Windowed children come back through this method, so the factor goes down level by level.
    ChangeScaleOfEach(FControls, multiplier, divider);
}

void ChangeScaleOfEach(const std::vector<TControl*>& controls, int multiplier, int divider)
{
    std::exception_ptr failure;
    for (TControl* control : controls) {
        try {
            control->ChangeScale(multiplier, divider);
        } catch (...) {
            // Only the first error is kept; later ones are dropped.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}
