#include "Win32Oleacc.h"

#include "Win32Text.h"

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

HRESULT AllocString(const std::string& text, BSTR* result)
{
    if (!result) return E_INVALIDARG;
    *result = nullptr;
    if (text.empty()) return S_FALSE;
    if (!Oleacc().SysAllocString) return E_FAIL;
    *result = Oleacc().SysAllocString(ToUtf16(text).c_str());
    return *result ? S_OK : E_OUTOFMEMORY;
}
