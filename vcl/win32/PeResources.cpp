// Resources on Windows: the executable's own, as the resource compiler put
// them there.

#include <windows.h>

#include <string>

#include "Resources.h"

std::optional<std::span<const unsigned char>> FindModuleResource(std::string_view type, std::string_view name)
{
    const std::wstring wideName(name.begin(), name.end());  // resource names are ASCII
    const std::wstring wideType(type.begin(), type.end());
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, wideName.c_str(), type == "RCDATA" ? RT_RCDATA : wideType.c_str());
    if (!found) return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::span(static_cast<const unsigned char*>(data), SizeofResource(module, found));
}
