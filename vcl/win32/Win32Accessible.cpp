/*
 * Answers a screen reader's questions about one windowed control and its children from the object
 * model. A request names its subject by child id; Target turns that into a control, and AsVariant
 * turns a control back into what the client can hold. Every method here runs its body through
 * Guarded, so after Disconnect it fails before touching the control, and inside a body FControl is
 * not null. Names, roles, states and actions come from the model, while places and focus are asked
 * of Windows. References handed to a client are counted for it first.
 */
#include "Win32Accessible.h"

#include <algorithm>

#include "Controls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Text.h"
#include "Win32Widgetset.h"

namespace {

long ToMsaaRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::arGrouping: return ROLE_SYSTEM_GROUPING;
    case TAccessibleRole::arStaticText: return ROLE_SYSTEM_STATICTEXT;
    case TAccessibleRole::arRadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    // MSAA has no toggle button; a check button's state is what readers speak.
    case TAccessibleRole::arToggleButton: return ROLE_SYSTEM_CHECKBUTTON;
    case TAccessibleRole::arGraphic: return ROLE_SYSTEM_GRAPHIC;
    // A window's object stands for its client area.
    case TAccessibleRole::arWindow:
    case TAccessibleRole::arClient: break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// The model's description in MSAA's state bits. Focus is Windows' own to say.
long StateBits(const TAccessibleDescription& d)
{
    // Each flag adds its own bit, so a checked radio button that can take the focus reports both.
    // The focused bit is added by get_accState.
    long bits = 0;
    if (d.Invisible) bits |= STATE_SYSTEM_INVISIBLE;
    if (d.Unavailable) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (d.ReadOnly) bits |= STATE_SYSTEM_READONLY;
    if (d.Checked) bits |= STATE_SYSTEM_CHECKED;
    if (d.Focusable) bits |= STATE_SYSTEM_FOCUSABLE;
    return bits;
}

const char* ActionName(TAccessibleAction action)
{
    switch (action) {
    case TAccessibleAction::aaCheck: return "Check";
    case TAccessibleAction::aaUncheck: return "Uncheck";
    case TAccessibleAction::aaNone: break;
    }
    return "";
}

}  // namespace

// The inverse of Target: the third child gives 3, as ids start at 1 and 0 is CHILDID_SELF. A
// control with no parent, or not in its parent's list, also gives CHILDID_SELF.
long AccessibleChildId(const TControl& control)
{
    const TWinControl* parent = control.Parent();
    if (!parent) return CHILDID_SELF;
    const auto& children = parent->Controls();
    const auto found = std::find(children.begin(), children.end(), &control);
    return found == children.end() ? CHILDID_SELF : static_cast<long>(found - children.begin()) + 1;
}

// The control is not owned, so Disconnect has to be called before it is destroyed. The reference
// count starts at 1, which is the creator's own reference.
TWin32Accessible::TWin32Accessible(TWin32Widgetset& widgetset, TWinControl& control)
    : FWidgetset(widgetset), FControl(&control)
{
}

TControl* TWin32Accessible::Target(const VARIANT& child) const
{
    if (child.vt != VT_I4) return nullptr;
    if (child.lVal == CHILDID_SELF) return FControl;
    const auto& children = FControl->Controls();
    // With three children, 1 to 3 are valid and 4 gives null. Ids are positions, so one that a
    // client has kept may name another control once the list of children changes.
    if (child.lVal < 1 || child.lVal > static_cast<long>(children.size())) return nullptr;
    return children[child.lVal - 1];
}

IAccessible* TWin32Accessible::ObjectOf(TControl* control) const
{
    // The cast gives null for a null control too, so callers may pass a missing parent. The result
    // is borrowed: a caller that hands it to a client must call AddRef first.
    auto* windowed = dynamic_cast<TWinControl*>(control);
    return windowed ? FWidgetset.Accessible(*windowed) : nullptr;
}

void TWin32Accessible::AsVariant(TControl* child, VARIANT* result) const
{
    // Set first, so that a null child leaves a valid, empty result; accHitTest relies on this to
    // see that nothing was found.
    result->vt = VT_EMPTY;
    if (!child) return;
    if (child == FControl) {
        result->vt = VT_I4;
        result->lVal = CHILDID_SELF;
    } else if (IAccessible* object = ObjectOf(child)) {
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        object->AddRef();
    } else {
        // The id counts within the child's own parent, so it means something to the client only if
        // that parent is FControl.
        result->vt = VT_I4;
        result->lVal = AccessibleChildId(*child);
    }
}

// ---- the tree ----

HRESULT TWin32Accessible::get_accParent(IDispatch** parent)
{
    return Guarded([&]() -> HRESULT {
        if (!parent) return E_INVALIDARG;
        *parent = nullptr;
        if (IAccessible* object = ObjectOf(FControl->Parent())) {
            *parent = object;
            object->AddRef();
            return S_OK;
        }
        // A form's client area belongs to its window, which Windows describes.
        if (!Oleacc().AccessibleObjectFromWindow) return S_FALSE;
        // The call returns an object already counted for the client, so there is no AddRef here as
        // there is above.
        return Oleacc().AccessibleObjectFromWindow(FWidgetset.Handle(*FControl), static_cast<DWORD>(OBJID_WINDOW),
                                                   kIDispatch, reinterpret_cast<void**>(parent));
    });
}

HRESULT TWin32Accessible::get_accChildCount(long* count)
{
    return Guarded([&]() -> HRESULT {
        if (!count) return E_INVALIDARG;
        *count = static_cast<long>(FControl->Controls().size());
        return S_OK;
    });
}

HRESULT TWin32Accessible::get_accChild(VARIANT child, IDispatch** object)
{
    return Guarded([&]() -> HRESULT {
        if (!object) return E_INVALIDARG;
        *object = nullptr;
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        // CHILDID_SELF asks for this very object, which needs a reference of its own for the
        // client.
        if (target == FControl) {
            *object = this;
            AddRef();
            return S_OK;
        }
        IAccessible* own = ObjectOf(target);
        if (!own) return S_FALSE;  // a simple element
        *object = own;
        own->AddRef();
        return S_OK;
    });
}

HRESULT TWin32Accessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return Guarded([&]() -> HRESULT {
        if (!end) return E_INVALIDARG;
        end->vt = VT_EMPTY;
        TControl* from = Target(start);
        if (!from) return E_INVALIDARG;
        const auto& children = FControl->Controls();
        if (children.empty()) return S_FALSE;
        TControl* to = nullptr;
        // From the object itself only the first and last child can be reached; from a child, only
        // its neighbours. Any other direction leaves "to" null and ends in S_FALSE.
        if (from == FControl) {
            if (direction == NAVDIR_FIRSTCHILD) to = children.front();
            if (direction == NAVDIR_LASTCHILD) to = children.back();
        } else {
            // Back from id to position: of three children, the one with id 2 has index 1, so next
            // is children[2] and previous children[0]. From id 3 there is no next, as 2 + 1 is not
            // below 3.
            const long index = AccessibleChildId(*from) - 1;
            if (direction == NAVDIR_NEXT && index + 1 < static_cast<long>(children.size())) to = children[index + 1];
            if (direction == NAVDIR_PREVIOUS && index > 0) to = children[index - 1];
        }
        if (!to) return S_FALSE;
        AsVariant(to, end);
        return S_OK;
    });
}

HRESULT TWin32Accessible::accHitTest(long x, long y, VARIANT* child)
{
    return Guarded([&]() -> HRESULT {
        if (!child) return E_INVALIDARG;
        child->vt = VT_EMPTY;
        HWND window = FWidgetset.Handle(*FControl);
        POINT point{x, y};
        RECT client;
        // The point comes in screen coordinates and is turned into client ones here, which the
        // children's bounds below are compared with. A point outside the client area is not ours
        // and leaves the result empty.
        if (!window || !ScreenToClient(window, &point) || !GetClientRect(window, &client) ||
            !PtInRect(&client, point))
            return S_FALSE;
        // The topmost child there: windowed children lie over the graphic ones.
        const auto& children = FControl->Controls();
        // Walks from the last child back, so where windowed children overlap the later one wins.
        // Right and bottom edges are outside: a child from 10 to 20 holds 10 to 19.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            TControl* c = *it;
            const TRect r = c->BoundsRect();
            if (dynamic_cast<TWinControl*>(c) && c->Visible() && point.x >= r.Left && point.x < r.Right &&
                point.y >= r.Top && point.y < r.Bottom) {
                AsVariant(c, child);
                return S_OK;
            }
        }
        AsVariant(FControl->ControlAtPos({point.x, point.y}), child);
        // No child lies there, so the point belongs to the control itself.
        if (child->vt == VT_EMPTY) AsVariant(FControl, child);
        return S_OK;
    });
}

HRESULT TWin32Accessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return Guarded([&]() -> HRESULT {
        if (!left || !top || !width || !height) return E_INVALIDARG;
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        RECT rect;
        // A windowed control whose window has not been made yet takes the other branch and is
        // placed by its bounds.
        if (auto* windowed = dynamic_cast<TWinControl*>(target); windowed && windowed->HandleAllocated()) {
            HWND window = FWidgetset.Handle(*windowed);
            // A window's object is its client area.
            GetClientRect(window, &rect);
            // A RECT is passed as two points, its corners, and a null target window means the
            // screen.
            MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        } else {
            const TRect bounds = target->BoundsRect();
            rect = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
            // A child's bounds are relative to its parent's client area, so they are mapped from
            // this control's window. If that area starts at 100 on the screen, a child from 10 to
            // 60 gets left 110 and width 50.
            MapWindowPoints(FWidgetset.Handle(*FControl), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        }
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    });
}

// ---- what each control is ----

HRESULT TWin32Accessible::get_accName(VARIANT child, BSTR* name)
{
    return Guarded([&]() -> HRESULT {
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        return AllocString(target->AccessibleName(), name);
    });
}

HRESULT TWin32Accessible::get_accRole(VARIANT child, VARIANT* role)
{
    return Guarded([&]() -> HRESULT {
        if (!role) return E_INVALIDARG;
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = ToMsaaRole(target->AccessibleRole());
        return S_OK;
    });
}

HRESULT TWin32Accessible::get_accState(VARIANT child, VARIANT* state)
{
    return Guarded([&]() -> HRESULT {
        if (!state) return E_INVALIDARG;
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        long bits = StateBits(target->AccessibleDescription());
        // A graphic control has no window and so is never reported as focused. HandleAllocated is
        // asked first because a control without a window cannot hold the focus.
        if (auto* windowed = dynamic_cast<TWinControl*>(target))
            if (windowed->HandleAllocated() && GetFocus() == FWidgetset.Handle(*windowed)) bits |= STATE_SYSTEM_FOCUSED;
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    });
}

HRESULT TWin32Accessible::get_accFocus(VARIANT* focus)
{
    return Guarded([&]() -> HRESULT {
        if (!focus) return E_INVALIDARG;
        focus->vt = VT_EMPTY;
        TWinControl* focused = TWin32Widgetset::ControlOf(GetFocus());
        if (!focused) return S_FALSE;
        // Only this control and its direct children are answered for; focus deeper down gives
        // S_FALSE and an empty result.
        if (focused == FControl || focused->Parent() == FControl) {
            AsVariant(focused, focus);
            return S_OK;
        }
        return S_FALSE;
    });
}

HRESULT TWin32Accessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return Guarded([&]() -> HRESULT {
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        // A control without an action passes on an empty text here, whereas accDoDefaultAction
        // refuses it with an error.
        return AllocString(ActionName(target->AccessibleDescription().DefaultAction), action);
    });
}

HRESULT TWin32Accessible::accDoDefaultAction(VARIANT child)
{
    return Guarded([&]() -> HRESULT {
        TControl* target = Target(child);
        if (!target) return E_INVALIDARG;
        if (target->AccessibleDescription().DefaultAction == TAccessibleAction::aaNone) return DISP_E_MEMBERNOTFOUND;
        // A screen reader's press is the program's own press: posted, so
        // that the client's call returns before the handlers run.
        const long id = target == FControl ? CHILDID_SELF : child.lVal;
        // The message goes to this control's window even when a child is meant, since a graphic
        // child has no window; the id in wParam tells which one to press.
        PostMessageW(FWidgetset.Handle(*FControl), TWin32Widgetset::kAccessiblePress, static_cast<WPARAM>(id), 0);
        return S_OK;
    });
}

HRESULT TWin32Accessible::accSelect(long flags, VARIANT child)
{
    return Guarded([&]() -> HRESULT {
        auto* windowed = dynamic_cast<TWinControl*>(Target(child));
        // The flags must be exactly SELFLAG_TAKEFOCUS; combined with any other they are refused. A
        // bad id and a graphic child both arrive here as null, so this one test covers them too.
        if (flags != SELFLAG_TAKEFOCUS || !windowed || !windowed->CanFocus()) return E_INVALIDARG;
        windowed->SetFocus();
        return S_OK;
    });
}

