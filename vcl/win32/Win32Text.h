#pragma once
// UTF-8 inside the program, UTF-16 at every Win32 call.

#include <string>

std::wstring ToUtf16(const std::string& text);
std::string ToUtf8(const std::wstring& text);
