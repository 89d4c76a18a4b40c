#pragma once
// What the converter's window looks like, checked from a screenshot of its
// client area: the same on every platform, but for how text is drawn.

#include <optional>
#include <vector>

#include "XSession.h"

inline constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kFace{212, 208, 200};

struct Bar {
    const char* Name;
    int Left, Top, Width, Height;
};
inline constexpr Bar kBars[] = {{"Shape1", 80, 24, 49, 17},  {"Shape2", 136, 48, 17, 49},
                                {"Shape3", 136, 128, 17, 49}, {"Shape4", 80, 184, 49, 17},
                                {"Shape5", 56, 128, 17, 49},  {"Shape6", 56, 48, 17, 49},
                                {"Shape7", 80, 104, 49, 17}};
inline constexpr int kOptionLefts[] = {8, 56, 104, 152};  // BIN, OCT, DEC, HEX at top 216
inline constexpr int kClientWidth = 211, kClientHeight = 320;
// The form's outer top left corner on the screen, frame included.
inline constexpr int kFormLeft = 243, kFormTop = 458;
inline constexpr int kCathodePanelTop = 240, kAnodePanelTop = 280;

// Outline black on its outermost pixels and the whole inside one colour.
bool BarIs(const Image& client, const Bar& bar, Rgb inside);
// The colour inside each bar, Shape1 to Shape7.
std::vector<Rgb> BarColours(const Image& client);
// The option whose indicator differs from the other three, all alike; -1 when none does.
int CheckedOption(const Image& client);
// The text of a label at `left` in the panel at `panelTop` is `text` (as the
// platform draws it), and, with `alone`, nothing but face colour follows it
// up to the panel's border.
bool TextShows(const Image& client, int panelTop, int left, const Image& text, bool alone);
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
// An error box is up: `windowCount` windows titled Dravolin, the newest
// holding the red error icon (at least 20 red pixels).
bool ErrorBoxIsUp(const XSession& x, std::size_t windowCount);
// How many error boxes a test-only build logged ("error box: …" lines).
int BoxesIn(const std::string& log);
