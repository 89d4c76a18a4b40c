#pragma once
// What a screen reader on Windows reads (MSAA): one IAccessible per window of
// ours, made from the object model on the first WM_GETOBJECT that asks for
// it. A window's object stands for its client area; its children are the
// control's children in creation order (child id = position + 1): graphic
// controls are simple elements of their parent's object, windowed ones have
// objects of their own. What each control is comes from the model's
// description (TControl::AccessibleDescription), as on every platform:
// Win32Accessible.cpp translates it, Win32AccessibleCom.cpp is the COM
// plumbing and Win32Oleacc.h the libraries loaded on the first request.

#include <windows.h>

#include <oleacc.h>

#include "Win32Oleacc.h"

class TControl;
class TWinControl;

// IID_IAccessible and the interfaces it derives from, spelt out so that
// nothing links against oleacc.
inline constexpr IID kIAccessible{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
inline constexpr IID kIDispatch{0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kIOleWindow{0x00000114, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kIUnknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
class TWin32Widgetset;

class TWin32Accessible final : public IAccessible, public IOleWindow {
public:
    TWin32Accessible(TWin32Widgetset& widgetset, TWinControl& control);

    // The control is going away: every later call fails as disconnected.
    void Disconnect() { FControl = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IOleWindow: the window whose client area the object is, which clients
    // ask for (WindowFromAccessibleObject) to learn where an object lives.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

private:
    // The control a child id names: this one for CHILDID_SELF, a child by
    // its position otherwise; null for an id that names nothing.
    TControl* Target(const VARIANT& child) const;
    // A child as the VARIANT a client expects: an object for a windowed
    // child, its id for a graphic one, nothing for none.
    void AsVariant(TControl* child, VARIANT* result) const;
    // The object of a windowed control that has a window; null for a
    // graphic control, which is a simple element of its parent's object.
    IAccessible* ObjectOf(TControl* control) const;
    template <class Work>
    HRESULT Guarded(Work&& work) const;

    LONG FReferences = 1;
    TWin32Widgetset& FWidgetset;
    TWinControl* FControl;
};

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

// The child id by which a control's parent window's object names it.
long AccessibleChildId(const TControl& control);

