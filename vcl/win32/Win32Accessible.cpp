#include "Win32Accessible.h"

#include <algorithm>

#include "Controls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Win32Text.h"
#include "Win32Widgetset.h"

namespace {

constexpr IID kIDispatch{0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIOleWindow{0x00000114, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIUnknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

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

HRESULT AllocString(const std::string& text, BSTR* result)
{
    if (!result) return E_INVALIDARG;
    *result = nullptr;
    if (text.empty()) return S_FALSE;
    if (!Oleacc().SysAllocString) return E_FAIL;
    *result = Oleacc().SysAllocString(ToUtf16(text).c_str());
    return *result ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

namespace {
// A function of a loaded module; void(*)() is the type any function pointer
// converts through without a warning.
template <class Function>
void Load(Function& function, HMODULE module, const char* name)
{
    if (module) function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
}  // namespace

const TOleaccFunctions& Oleacc()
{
    static const TOleaccFunctions functions = [] {
        TOleaccFunctions loaded;
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        Load(loaded.LresultFromObject, oleacc, "LresultFromObject");
        Load(loaded.AccessibleObjectFromWindow, oleacc, "AccessibleObjectFromWindow");
        Load(loaded.SysAllocString, LoadLibraryW(L"oleaut32.dll"), "SysAllocString");
        // Our objects are handed out through COM: this thread, the one with
        // the windows, becomes a single-threaded apartment, whose calls
        // arrive through the message loop like any window message.
        HRESULT(WINAPI * initialize)(void*, DWORD) = nullptr;
        Load(initialize, LoadLibraryW(L"ole32.dll"), "CoInitializeEx");
        if (!initialize || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) loaded.LresultFromObject = nullptr;
        return loaded;
    }();
    return functions;
}

long AccessibleChildId(const TControl& control)
{
    const TWinControl* parent = control.Parent();
    if (!parent) return CHILDID_SELF;
    const auto& children = parent->Controls();
    const auto found = std::find(children.begin(), children.end(), &control);
    return found == children.end() ? CHILDID_SELF : static_cast<long>(found - children.begin()) + 1;
}

TWin32Accessible::TWin32Accessible(TWin32Widgetset& widgetset, TWinControl& control)
    : FWidgetset(widgetset), FControl(&control)
{
}

// Whatever the model throws stays on this side: a client only sees a failure.
template <class Work>
HRESULT TWin32Accessible::Guarded(Work&& work) const
{
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    try {
        return work();
    } catch (...) {
        return E_FAIL;
    }
}

TControl* TWin32Accessible::Target(const VARIANT& child) const
{
    if (child.vt != VT_I4) return nullptr;
    if (child.lVal == CHILDID_SELF) return FControl;
    const auto& children = FControl->Controls();
    if (child.lVal < 1 || child.lVal > static_cast<long>(children.size())) return nullptr;
    return children[child.lVal - 1];
}

void TWin32Accessible::AsVariant(TControl* child, VARIANT* result) const
{
    result->vt = VT_EMPTY;
    if (!child) return;
    if (child == FControl) {
        result->vt = VT_I4;
        result->lVal = CHILDID_SELF;
    } else if (auto* windowed = dynamic_cast<TWinControl*>(child); windowed && windowed->HandleAllocated()) {
        result->vt = VT_DISPATCH;
        result->pdispVal = FWidgetset.Accessible(*windowed);
        result->pdispVal->AddRef();
    } else {
        result->vt = VT_I4;
        result->lVal = AccessibleChildId(*child);
    }
}

// ---- IUnknown and IDispatch ----

HRESULT TWin32Accessible::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, kIUnknown) || IsEqualIID(iid, kIDispatch) || IsEqualIID(iid, kIAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    if (IsEqualIID(iid, kIOleWindow)) {
        *object = static_cast<IOleWindow*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TWin32Accessible::GetWindow(HWND* window)
{
    return Guarded([&]() -> HRESULT {
        if (!window) return E_INVALIDARG;
        *window = FWidgetset.Handle(*FControl);
        return *window ? S_OK : E_FAIL;
    });
}

HRESULT TWin32Accessible::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

ULONG TWin32Accessible::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }

ULONG TWin32Accessible::Release()
{
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT TWin32Accessible::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}
HRESULT TWin32Accessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT TWin32Accessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT TWin32Accessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// ---- the tree ----

HRESULT TWin32Accessible::get_accParent(IDispatch** parent)
{
    return Guarded([&]() -> HRESULT {
        if (!parent) return E_INVALIDARG;
        *parent = nullptr;
        if (TWinControl* owner = FControl->Parent(); owner && owner->HandleAllocated()) {
            *parent = FWidgetset.Accessible(*owner);
            (*parent)->AddRef();
            return S_OK;
        }
        // A form's client area belongs to its window, which Windows describes.
        if (!Oleacc().AccessibleObjectFromWindow) return S_FALSE;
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
        if (target == FControl) {
            *object = this;
            AddRef();
            return S_OK;
        }
        auto* windowed = dynamic_cast<TWinControl*>(target);
        if (!windowed || !windowed->HandleAllocated()) return S_FALSE;  // a simple element
        *object = FWidgetset.Accessible(*windowed);
        (*object)->AddRef();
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
        if (from == FControl) {
            if (direction == NAVDIR_FIRSTCHILD) to = children.front();
            if (direction == NAVDIR_LASTCHILD) to = children.back();
        } else {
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
        if (!window || !ScreenToClient(window, &point) || !GetClientRect(window, &client) ||
            !PtInRect(&client, point))
            return S_FALSE;
        // The topmost child there: windowed children lie over the graphic ones.
        const auto& children = FControl->Controls();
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
        if (auto* windowed = dynamic_cast<TWinControl*>(target); windowed && windowed->HandleAllocated()) {
            HWND window = FWidgetset.Handle(*windowed);
            // A window's object is its client area.
            GetClientRect(window, &rect);
            MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        } else {
            const TRect bounds = target->BoundsRect();
            rect = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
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
        PostMessageW(FWidgetset.Handle(*FControl), TWin32Widgetset::kAccessiblePress, static_cast<WPARAM>(id), 0);
        return S_OK;
    });
}

HRESULT TWin32Accessible::accSelect(long flags, VARIANT child)
{
    return Guarded([&]() -> HRESULT {
        auto* windowed = dynamic_cast<TWinControl*>(Target(child));
        if (flags != SELFLAG_TAKEFOCUS || !windowed || !windowed->CanFocus()) return E_INVALIDARG;
        windowed->SetFocus();
        return S_OK;
    });
}

// ---- what the controls here do not have ----

HRESULT TWin32Accessible::get_accValue(VARIANT, BSTR* value) { return AllocString("", value); }
HRESULT TWin32Accessible::get_accDescription(VARIANT, BSTR* description) { return AllocString("", description); }
HRESULT TWin32Accessible::get_accHelp(VARIANT, BSTR* help) { return AllocString("", help); }
HRESULT TWin32Accessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) { return AllocString("", shortcut); }
HRESULT TWin32Accessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
}
HRESULT TWin32Accessible::get_accSelection(VARIANT* selection)
{
    if (!selection) return E_INVALIDARG;
    selection->vt = VT_EMPTY;
    return S_FALSE;
}
HRESULT TWin32Accessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT TWin32Accessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }
