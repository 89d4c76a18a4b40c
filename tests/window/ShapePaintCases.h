#pragma once
// What a shape paints for each mix of solid and clear pen and brush: its
// pen on its outermost pixels, its brush inside, each over whatever is
// below; a clear pen leaves the brush the whole shape, a clear brush leaves
// the inside showing the form. The rule is the library's (TCanvas::
// Rectangle), checked on a canvas of pixels; the Qt and Win32 canvases are
// checked in their own pixels too.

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
