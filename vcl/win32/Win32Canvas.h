#pragma once

#include <windows.h>

#include "Graphics.h"

class TWin32Widgetset;

// The canvas on a device context that is painting a windowed control's
// client area. GDI has the last word on every pixel: FillRect for every
// rectangle the library fills, TextOutW for text.
class TWin32Canvas : public TCanvas {
public:
    TWin32Canvas(HDC dc, TWin32Widgetset& widgetset);
    ~TWin32Canvas() override;
    TWin32Canvas(const TWin32Canvas&) = delete;
    TWin32Canvas& operator=(const TWin32Canvas&) = delete;

    void SetViewport(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;

protected:
    void FillSolid(const TRect& rect, TColor color) override;

private:
    HDC FDC;
    TWin32Widgetset& FWidgetset;
    int FSaved;
};
