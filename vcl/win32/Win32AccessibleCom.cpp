// The COM side of the MSAA objects: identity, reference counting, the
// dispatch interface clients do not use, the window an object lives in, and
// what no control here has. What each control is, is Win32Accessible.cpp's.

#include "Win32Accessible.h"

#include "Controls.h"
#include "Win32Oleacc.h"
#include "Win32Widgetset.h"

// ---- IUnknown and IDispatch ----

HRESULT TWin32Accessible::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer answers all
    // three. COM tells objects apart by their IUnknown pointer, so that request has to get the
    // same address each time.
    if (IsEqualIID(iid, kIUnknown) || IsEqualIID(iid, kIDispatch) || IsEqualIID(iid, kIAccessible)) {
        *object = static_cast<IAccessible*>(this);
        // The reference belongs to the caller, who gives it back through Release.
        AddRef();
        return S_OK;
    }
    // IOleWindow is a separate base with its own function table, so the cast can yield a different
    // address from the one above.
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
        // A control without a window has a null handle, which is reported as a failure and not as
        // a valid answer.
        return *window ? S_OK : E_FAIL;
    });
}

HRESULT TWin32Accessible::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

ULONG TWin32Accessible::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }

ULONG TWin32Accessible::Release()
{
    // The result is kept in a local because FReferences is gone once the object deletes itself.
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT TWin32Accessible::GetTypeInfoCount(UINT* count)
{
    // A count of zero tells clients that there is no type information, in keeping with the
    // refusals of the methods below.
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

// ---- what the controls here do not have ----

HRESULT TWin32Accessible::get_accValue(VARIANT, BSTR* value) { return AllocString("", value); }
// AllocString rejects a null out pointer, so these text getters need no check of their own.
HRESULT TWin32Accessible::get_accDescription(VARIANT, BSTR* description) { return AllocString("", description); }
HRESULT TWin32Accessible::get_accHelp(VARIANT, BSTR* help) { return AllocString("", help); }
HRESULT TWin32Accessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) { return AllocString("", shortcut); }
HRESULT TWin32Accessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    // Either output may be null. S_FALSE counts as success in COM, so a caller may read the
    // outputs and must find them set.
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
