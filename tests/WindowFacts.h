#pragma once
// The window as it opens, as tests/window.tsv says: the form's place and
// size, each control's box and the labels' texts. Every C++ test takes its
// layout from here, so that the file is the one place it is written.

#include <array>
#include <cstddef>
#include <string_view>

#include "WindowLayout.h"

static_assert(kWindow[0].Level == 0, "tests/window.tsv begins with the form");
inline constexpr WindowRow kForm = kWindow[0];

// The form's controls of ROLE (toggle: the bars a to g; radio: the options
// BIN to HEX; grouping: the two panels), in the window's order; there must
// be N of them.
template <std::size_t N>
constexpr std::array<WindowRow, N> ControlsOf(std::string_view role)
{
    std::array<WindowRow, N> found{};
    std::size_t count = 0;
    for (const WindowRow& row : kWindow)
        if (row.Level == 1 && row.Role == role) {
            if (count == N) throw "tests/window.tsv has more of these controls than asked for";
            found[count++] = row;
        }
    if (count != N) throw "tests/window.tsv has fewer of these controls than asked for";
    return found;
}

inline constexpr auto kBarRows = ControlsOf<7>("toggle");
inline constexpr auto kOptionRows = ControlsOf<4>("radio");
inline constexpr auto kPanelRows = ControlsOf<2>("grouping");

// The two labels of each panel, in the panel's client area: its title,
// then its code.
inline constexpr auto kPanelLabels = [] {
    std::array<std::array<WindowRow, 2>, 2> labels{};
    std::size_t panel = 0, count = 0;
    bool inPanel = false;
    for (const WindowRow& row : kWindow) {
        if (row.Level == 1) {
            if (inPanel) ++panel;
            inPanel = row.Role == std::string_view("grouping");
            count = 0;
        } else if (row.Level == 2 && inPanel) {
            if (panel >= 2 || count >= 2) throw "tests/window.tsv has more panels or labels than two";
            labels[panel][count++] = row;
        }
    }
    return labels;
}();
