#pragma once
// The named resources a program carries (form definitions, its icon).

#include <optional>
#include <span>
#include <string_view>

// The resource of a type ("RCDATA", "ICON") and name in the program's own
// module: the generated table on Linux, the executable's resources on
// Windows. (Not FindResource: <windows.h> makes that name a macro.)
std::optional<std::span<const unsigned char>> FindModuleResource(std::string_view type, std::string_view name);
