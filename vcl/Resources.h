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

std::optional<std::span<const unsigned char>> FindResource(std::string_view type, std::string_view name);
