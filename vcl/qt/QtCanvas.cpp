#include "QtCanvas.h"

#include <QFontMetrics>
#include <algorithm>

#include "QtWidgetset.h"

void TQtCanvas::SetViewport(const TRect& rect)
{
    FPainter.resetTransform();
    const QRect area = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()).translated(FClientOrigin);
    FPainter.setClipRect(area);
    FPainter.translate(area.topLeft());
}

// Pixel-exact, no antialiasing: the pen's width in pixels on the outermost
// rows and columns, the brush inside.
void TQtCanvas::Rectangle(int left, int top, int right, int bottom)
{
    const QRect outer(left, top, right - left, bottom - top);
    int inset = 0;
    if (Pen.Style() != TPenStyle::psClear) {
        // The outline alone, top and bottom bands then the sides: with a
        // clear brush the inside stays as it was.
        const int w = Pen.Width(), width = right - left, height = bottom - top;
        const QColor pen = TQtWidgetset::ToQColor(Pen.Color());
        FPainter.fillRect(QRect(left, top, width, std::min(w, height)), pen);
        FPainter.fillRect(QRect(left, std::max(top, bottom - w), width, std::min(w, height)), pen);
        FPainter.fillRect(QRect(left, top + w, std::min(w, width), height - 2 * w), pen);
        FPainter.fillRect(QRect(std::max(left, right - w), top + w, std::min(w, width), height - 2 * w), pen);
        inset = w;
    }
    if (Brush.Style() != TBrushStyle::bsClear)
        FPainter.fillRect(outer.adjusted(inset, inset, -inset, -inset), TQtWidgetset::ToQColor(Brush.Color()));
}

void TQtCanvas::FillRect(const TRect& rect)
{
    FPainter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                      TQtWidgetset::ToQColor(Brush.Color()));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text)
{
    const QFont font = TQtWidgetset::ToQFont(Font);
    FPainter.setFont(font);
    FPainter.setPen(TQtWidgetset::ToQColor(Font.Color()));
    FPainter.drawText(x, y + QFontMetrics(font).ascent(), QString::fromStdString(text));
}
