#pragma once
// The libraries an MSAA server needs, loaded when a screen reader first asks.

#include <windows.h>

#include <oleacc.h>

#include <string>

// The library functions an MSAA server needs, loaded from oleacc and
// oleaut32 on the first request, so that a start-up with no screen reader
// loads neither. Null where they cannot be loaded.
struct TOleaccFunctions {
    LRESULT(WINAPI* LresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* AccessibleObjectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    BSTR(WINAPI* SysAllocString)(const OLECHAR*) = nullptr;
};
const TOleaccFunctions& Oleacc();

// A BSTR of the UTF-8 text for a client, which frees it: S_FALSE and null
// for an empty text.
HRESULT AllocString(const std::string& text, BSTR* result);
