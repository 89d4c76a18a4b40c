/*
 * Draws on a borrowed device context, saving its state on construction and restoring it on
 * destruction; each viewport starts again from that state.
 */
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
    // Restoring uses up the saved state, so it is saved again for the next call. Viewports
    // therefore replace one another and do not nest.
    RestoreDC(FDC, FSaved);
    FSaved = SaveDC(FDC);
    // Clipping takes logical coordinates, so it precedes the origin's move: afterwards, a Left of
    // 10 would clip from 20.
    IntersectClipRect(FDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
    SetViewportOrgEx(FDC, rect.Left, rect.Top, nullptr);
}

void TWin32Canvas::FillSolid(const TRect& rect, TColor color)
{
    const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(FDC, &area, FWidgetset.Brush(color));
}

void TWin32Canvas::TextOut(int x, int y, const std::string& text)
{
    SelectObject(FDC, FWidgetset.Font(Font));
    SetTextColor(FDC, TWin32Widgetset::ToColorRef(Font.Color()));
    SetBkMode(FDC, TRANSPARENT);
    SetTextAlign(FDC, TA_LEFT | TA_TOP);
    const std::wstring wide = ToUtf16(text);
    TextOutW(FDC, x, y, wide.c_str(), static_cast<int>(wide.size()));
}
