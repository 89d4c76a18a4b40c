/*
 * Scans the generated table from the start and takes the first match; the span views the entry's
 * data without copying it.
 */
#include "Resources.h"
#include "ResourceTable.h"

std::optional<std::span<const unsigned char>> FindModuleResource(std::string_view type, std::string_view name)
{
    for (std::size_t i = 0; i < ModuleResourceCount; ++i) {
        const TResourceEntry& entry = ModuleResources[i];
        if (type == entry.Type && name == entry.Name) return std::span(entry.Data, entry.Size);
    }
    return std::nullopt;
}
