#pragma once
// What the converter's window looks like, checked from a screenshot of its
// client area: the same on every platform, but for how text is drawn.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "WindowFacts.h"
#include "XSession.h"

inline constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kFace{212, 208, 200};

struct Bar {
    const char* Name;
    int Left, Top, Width, Height;
};
// The window's layout as it opens (tests/window.tsv): the bars a to g, the
// options BIN to HEX, the client area's size, the form's outer top left
// corner on the screen, frame included, and the panels' tops.
inline constexpr auto kBars = [] {
    std::array<Bar, kBarRows.size()> bars{};
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = {kBarRows[i].Name, kBarRows[i].Left, kBarRows[i].Top, kBarRows[i].Width, kBarRows[i].Height};
    return bars;
}();
inline constexpr auto kOptions = kOptionRows;
// A point on an option's round mark, where a press checks it.
constexpr Point OptionMark(const WindowRow& option) { return {option.Left + 6, option.Top + 8}; }
inline constexpr int kClientWidth = kForm.Width, kClientHeight = kForm.Height;
inline constexpr int kFormLeft = kForm.Left, kFormTop = kForm.Top;
// Each panel's line, the cathode's and the anode's: the panel, its caption
// and its code text as the window opens, each label's box in the panel's
// client area (inside its one-pixel border).
struct PanelLine {
    WindowRow Panel, Caption, Code;
};
inline constexpr PanelLine kLines[] = {{kPanelRows[0], kPanelLabels[0][0], kPanelLabels[0][1]},
                                       {kPanelRows[1], kPanelLabels[1][0], kPanelLabels[1][1]}};
// How many characters a text of UTF-8 has.
constexpr int Characters(std::string_view text)
{
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Outline black on its outermost pixels and the whole inside one colour.
bool BarIs(const Image& client, const Bar& bar, Rgb inside);
// The colour inside each bar, Shape1 to Shape7.
std::vector<Rgb> BarColours(const Image& client);
// The option whose indicator differs from the other three, all alike; -1 when none does.
int CheckedOption(const Image& client);
// The text of LABEL in PANEL is `text` (as the platform draws it), and,
// with `alone`, nothing but face colour follows it up to the panel's border.
bool TextShows(const Image& client, const WindowRow& panel, const WindowRow& label, const Image& text, bool alone);
// Where the client area's top left corner is on a screen whose window is
// not known, in device pixels at SCALE: found by the first bar's outline, a
// black run as long as the bar is wide, white or red inside. None while no
// such window shows.
std::optional<Point> FindClientOrigin(const Image& screen, int scale);
// A designed place or size at other pixels per inch, rounded as the form
// scales it (half away from zero).
inline int ScaledTo(int designed, int pixelsPerInch) { return (2 * designed * pixelsPerInch + 96) / 192; }
inline Bar ScaledTo(const Bar& bar, int pixelsPerInch)
{
    return {bar.Name, ScaledTo(bar.Left, pixelsPerInch), ScaledTo(bar.Top, pixelsPerInch),
            ScaledTo(bar.Width, pixelsPerInch), ScaledTo(bar.Height, pixelsPerInch)};
}
// Where a band of an image holds anything but face colour: its outermost
// columns and rows, -1 when it holds none.
struct Ink {
    int Left = -1, Right = -1, Top = -1, Bottom = -1;  // Right and Bottom exclusive
};
Ink InkIn(const Image& image, int left, int top, int right, int bottom);
// The error box's icon: the only strong red a box shows, and more than
// kErrorIconPixels of it at scale 1.
inline bool IsErrorRed(Rgb c) { return c.R > 180 && c.G < 80 && c.B < 80; }
inline constexpr int kErrorIconPixels = 20;
// An error box is up: `windowCount` windows titled Dravolin, the newest
// holding the red error icon.
bool ErrorBoxIsUp(const XSession& x, std::size_t windowCount);
// How many error boxes a test-only build logged ("error box: …" lines).
int BoxesIn(const std::string& log);
