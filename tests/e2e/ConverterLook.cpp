/*
 * Turns screenshots into facts a test can compare: bar colours, the checked option, label texts
 * and where ink lies. These work on exact pixels of the client area, while the error box and the
 * client origin are searched for on the whole screen.
 */
#include "ConverterLook.h"

#include <algorithm>
#include <sstream>

bool BarIs(const Image& client, const Bar& bar, Rgb inside)
{
    for (int y = bar.Top; y < bar.Top + bar.Height; ++y)
        for (int x = bar.Left; x < bar.Left + bar.Width; ++x) {
            const bool edge =
                x == bar.Left || y == bar.Top || x == bar.Left + bar.Width - 1 || y == bar.Top + bar.Height - 1;
            if (client.At(x, y) != (edge ? kBlack : inside)) return false;
        }
    return true;
}

std::vector<Rgb> BarColours(const Image& client)
{
    std::vector<Rgb> colours;
    // Three pixels in from the corner is past the one-pixel outline; this samples a single point,
    // where BarIs checks the whole bar.
    for (const Bar& bar : kBars) colours.push_back(client.At(bar.Left + 3, bar.Top + 3));
    return colours;
}

int CheckedOption(const Image& client)
{
    std::vector<Image> marks;
    for (const WindowRow& option : kOptions) marks.push_back(client.Crop(option.Left, option.Top, 14, 17));
    for (int i = 0; i < 4; ++i) {
        // Option i is the answer only if the other three marks equal each other and differ from
        // its own. With marks A A B A the result is 2; with A A B B or four alike it is -1.
        bool othersAlike = true;
        const Image* other = nullptr;
        for (int j = 0; j < 4; ++j) {
            if (j == i) continue;
            if (other && !(marks[j] == *other)) othersAlike = false;
            other = &marks[j];
        }
        if (othersAlike && !(marks[i] == *other)) return i;
    }
    return -1;
}

bool TextShows(const Image& client, const WindowRow& panel, const WindowRow& label, const Image& text, bool alone)
{
    // Inside the panel's one-pixel border.
    const int x = panel.Left + 1 + label.Left, y = panel.Top + 1 + label.Top;
    if (client.Crop(x, y, text.Width, text.Height) != text) return false;
    if (!alone) return true;
    // Looks for leftovers of a longer text, on the text's own rows and up to but not including the
    // panel's right border.
    for (int row = y; row < y + text.Height; ++row)
        for (int col = x + text.Width; col < panel.Left + panel.Width - 1; ++col)
            if (client.At(col, row) != kFace) return false;
    return true;
}

Ink InkIn(const Image& image, int left, int top, int right, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (image.At(x, y) == kFace) continue;
            if (ink.Left < 0 || x < ink.Left) ink.Left = x;
            ink.Right = std::max(ink.Right, x + 1);
            // Rows are scanned downwards, so the first one with ink fixes Top, whereas Left can
            // still shrink on a later row.
            if (ink.Top < 0) ink.Top = y;
            ink.Bottom = y + 1;
        }
    return ink;
}

bool ErrorBoxIsUp(const XSession& x, std::size_t windowCount)
{
    const auto windows = x.Windows("Dravolin");
    if (windows.size() != windowCount) return false;
    // The newest window is taken to be last in the list, and windowCount must be at least 1 for
    // back() to be valid.
    const auto box = x.WindowGeometry(windows.back());
    const Image shot = x.Screenshot().Crop(box.X, box.Y, box.Width, box.Height);
    int red = 0;
    for (int y = 0; y < shot.Height; ++y)
        for (int col = 0; col < shot.Width; ++col) {
            const Rgb c = shot.At(col, y);
            red += IsErrorRed(c);
        }
    return red > kErrorIconPixels;
}

int BoxesIn(const std::string& log)
{
    std::istringstream lines(log);
    int boxes = 0;
    // Searching back from position 0 matches only at the start of a line, so the phrase further
    // along does not count.
    for (std::string line; std::getline(lines, line);) boxes += line.rfind("error box:", 0) == 0;
    return boxes;
}

std::optional<Point> FindClientOrigin(const Image& screen, int scale)
{
    const Bar& bar = kBars[0];
    const int width = bar.Width * scale, height = bar.Height * scale;
    for (int y = 0; y + height < screen.Height; ++y)
        for (int x = 1; x + width < screen.Width; ++x) {
            // A black run can begin only where the pixel to the left is not black, which is why x
            // starts at 1.
            if (screen.At(x, y) != kBlack || screen.At(x - 1, y) == kBlack) continue;
            bool run = true;
            for (int i = 0; run && i < width; ++i) run = screen.At(x + i, y) == kBlack;
            if (!run || screen.At(x + width, y) == kBlack || screen.At(x, y + height - 1) != kBlack) continue;
            // The outline is scale pixels thick, so this is the first pixel inside it.
            const Rgb inside = screen.At(x + scale, y + scale);
            // Steps back from the bar to the client corner: for a bar with Left 10 found at x 120
            // at scale 2, the origin's x is 100.
            if (inside == kWhite || inside == kRed) return Point{x - bar.Left * scale, y - bar.Top * scale};
        }
    return std::nullopt;
}
