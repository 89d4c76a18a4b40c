#pragma once
// The named resources a program carries (form definitions, its icon).

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

struct TResourceEntry {
    const char* Type;  // "RCDATA", "ICON"
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

// Every program defines its own table (generated at build time).
extern const TResourceEntry ModuleResources[];
extern const std::size_t ModuleResourceCount;

// The resource of a type ("RCDATA", "ICON") and name in the program's own
// module: the generated table on Linux, the executable's resources on
// Windows. (Not FindResource: <windows.h> makes that name a macro.)
std::optional<std::span<const unsigned char>> FindModuleResource(std::string_view type, std::string_view name);
