#include "Win32Canvas.h"

#include "Win32Text.h"
#include "Win32Widgetset.h"

TWin32Canvas::TWin32Canvas(HDC dc, TWin32Widgetset& widgetset)
    : FDC(dc), FWidgetset(widgetset), FSaved(SaveDC(dc))
{
}

TWin32Canvas::~TWin32Canvas() { RestoreDC(FDC, FSaved); }

void TWin32Canvas::SetViewport(const TRect& rect)
{
    RestoreDC(FDC, FSaved);
    FSaved = SaveDC(FDC);
    IntersectClipRect(FDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
    SetViewportOrgEx(FDC, rect.Left, rect.Top, nullptr);
}

void TWin32Canvas::Fill(RECT rect, TColor color)
{
    ::FillRect(FDC, &rect, FWidgetset.Brush(color));
}

// The pen's width in pixels on the outermost rows and columns, the brush inside.
void TWin32Canvas::Rectangle(int left, int top, int right, int bottom)
{
    int inset = 0;
    if (Pen.Style() != TPenStyle::psClear) {
        // The outline alone, top and bottom bands then the sides: with a
        // clear brush the inside stays as it was. FillRect draws nothing of
        // an empty rectangle.
        const int w = Pen.Width();
        const int topEnd = top + w < bottom ? top + w : bottom, bottomStart = bottom - w > top ? bottom - w : top;
        const int leftEnd = left + w < right ? left + w : right, rightStart = right - w > left ? right - w : left;
        Fill({left, top, right, topEnd}, Pen.Color());
        Fill({left, bottomStart, right, bottom}, Pen.Color());
        Fill({left, topEnd, leftEnd, bottomStart}, Pen.Color());
        Fill({rightStart, topEnd, right, bottomStart}, Pen.Color());
        inset = w;
    }
    if (Brush.Style() != TBrushStyle::bsClear && right - left > 2 * inset && bottom - top > 2 * inset)
        Fill({left + inset, top + inset, right - inset, bottom - inset}, Brush.Color());
}

void TWin32Canvas::FillRect(const TRect& rect) { Fill({rect.Left, rect.Top, rect.Right, rect.Bottom}, Brush.Color()); }

void TWin32Canvas::TextOut(int x, int y, const std::string& text)
{
    SelectObject(FDC, FWidgetset.Font(Font));
    SetTextColor(FDC, TWin32Widgetset::ToColorRef(Font.Color()));
    SetBkMode(FDC, TRANSPARENT);
    SetTextAlign(FDC, TA_LEFT | TA_TOP);
    const std::wstring wide = ToUtf16(text);
    TextOutW(FDC, x, y, wide.c_str(), static_cast<int>(wide.size()));
}
