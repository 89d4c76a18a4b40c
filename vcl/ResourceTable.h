#pragma once
// The resources of a program on platforms without resources of their own:
// a table that the embed tool generates for each program at build time.

#include <cstddef>

struct TResourceEntry {
    const char* Type;  // "RCDATA", "ICON"
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

extern const TResourceEntry ModuleResources[];
extern const std::size_t ModuleResourceCount;
