/*
 * Draws rectangles and text through a borrowed QPainter, in coordinates relative to the viewport
 * last set.
 */
#include "QtCanvas.h"

#include <QFontMetrics>

#include "QtWidgetset.h"

void TQtCanvas::SetViewport(const TRect& rect)
{
    // Without the reset, each call's translation would add to the previous one.
    FPainter.resetTransform();
    const QRect area = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()).translated(FClientOrigin);
    FPainter.setClipRect(area);
    FPainter.translate(area.topLeft());
}

// Pixel-exact: fillRect is never antialiased.
void TQtCanvas::FillSolid(const TRect& rect, TColor color)
{
    FPainter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), TQtWidgetset::ToQColor(color));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text)
{
    const QFont font = TQtWidgetset::ToQFont(Font);
    FPainter.setFont(font);
    FPainter.setPen(TQtWidgetset::ToQColor(Font.Color()));
    // drawText takes the baseline, so adding the ascent makes y the top of the text.
    FPainter.drawText(x, y + QFontMetrics(font).ascent(), QString::fromStdString(text));
}
