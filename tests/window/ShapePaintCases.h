#pragma once
// What a shape paints for each mix of solid and clear pen and brush: its
// pen on its outermost pixels, its brush inside, each over whatever is
// below; a clear pen leaves the brush the whole shape, a clear brush leaves
// the inside showing the form. The rule is the library's (TCanvas::
// Rectangle); every canvas is checked against these cases with
// ShapePaintFaultsOf: the library's own on a canvas of pixels, the Qt and
// Win32 canvases in their pixels, and each platform's window, the page's
// included, in the test-only build whose bars are drawn one case each.

#include <cstdint>
#include <cstdio>
#include <string>

#include "ExtCtrls.h"

// The colours to expect, as indexes into a platform's own table of them.
enum ShapeColour { kShapeFace, kShapeBlack, kShapeRed, kShapeWhite };

struct ShapePaintCase {
    const char* Name;
    TPenStyle Pen;
    TBrushStyle Brush;
    TColor Fill;
    ShapeColour Edge, Inside;
};

inline constexpr ShapePaintCase kShapePaintCases[] = {
    {"as the definition leaves it", TPenStyle::psSolid, TBrushStyle::bsSolid, clWhite, kShapeBlack, kShapeWhite},
    {"lit", TPenStyle::psSolid, TBrushStyle::bsSolid, clRed, kShapeBlack, kShapeRed},
    {"clear brush", TPenStyle::psSolid, TBrushStyle::bsClear, clRed, kShapeBlack, kShapeFace},
    {"clear pen", TPenStyle::psClear, TBrushStyle::bsSolid, clRed, kShapeRed, kShapeRed},
    {"both clear", TPenStyle::psClear, TBrushStyle::bsClear, clRed, kShapeFace, kShapeFace},
};

// What a painted case gets wrong in the shape at `bounds` and in the ring
// round it that nothing may touch: how many pixels, and the first three.
// `pixel(x, y)` is what was painted at a point and `colours` is each
// ShapeColour, both as 0xRRGGBB.
struct ShapePaintFaults {
    int Count = 0;
    std::string First;  // a line "x,y is rrggbb, not rrggbb" each
};

template <class PixelAt>
ShapePaintFaults ShapePaintFaultsOf(const ShapePaintCase& c, const TRect& bounds, const std::uint32_t (&colours)[4],
                                    PixelAt pixel)
{
    ShapePaintFaults faults;
    const TRect inside{bounds.Left + 1, bounds.Top + 1, bounds.Right - 1, bounds.Bottom - 1};
    for (int y = bounds.Top - 1; y <= bounds.Bottom; ++y)
        for (int x = bounds.Left - 1; x <= bounds.Right; ++x) {
            const ShapeColour expected = !bounds.Contains({x, y}) ? kShapeFace
                                         : inside.Contains({x, y}) ? c.Inside
                                                                   : c.Edge;
            const std::uint32_t painted = pixel(x, y);
            if (painted == colours[expected] || faults.Count++ >= 3) continue;
            char line[64];
            std::snprintf(line, sizeof line, "%d,%d is %06x, not %06x\n", x, y, static_cast<unsigned>(painted),
                          static_cast<unsigned>(colours[expected]));
            faults.First += line;
        }
    return faults;
}
