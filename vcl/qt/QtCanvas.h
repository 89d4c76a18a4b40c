#pragma once

#include <QPainter>

#include "Graphics.h"

// The canvas on a QPainter that is painting a windowed control's window;
// clientOrigin is where its client area starts in the window (inside a frame).
class TQtCanvas : public TCanvas {
public:
    TQtCanvas(QPainter& painter, QPoint clientOrigin) : FPainter(painter), FClientOrigin(clientOrigin) {}

    void SetViewport(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;

protected:
    void FillSolid(const TRect& rect, TColor color) override;

private:
    QPainter& FPainter;
    QPoint FClientOrigin;
};
