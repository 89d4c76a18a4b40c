#pragma once
// Enumerations that more than one kind of control publishes, with their
// names in a form definition.

#include <string>
#include <utility>
#include <vector>

enum class TBorderStyle { bsNone, bsSingle };

inline const std::vector<std::pair<std::string, TBorderStyle>> kBorderStyleNames{
    {"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle}};
