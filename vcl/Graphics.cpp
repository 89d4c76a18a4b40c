/*
 * Gives fonts, pens and brushes the property tables that tie names to setters, and draws the
 * canvas's rectangles. Pen and brush setters call Changed only when the value differs. Canvas
 * drawing goes through Fill, which hands FillSolid nothing but rectangles with a positive size, so
 * the code above it may compute empty or inverted ones.
 */
#include "Graphics.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Published.h"

std::optional<TColor> IdentToColor(const std::string& ident)
{
    static const std::array<std::pair<const char*, TColor>, 6> kNames{{
        {"clBlack", clBlack},
        {"clRed", clRed},
        {"clWhite", clWhite},
        {"clWindowFrame", clWindowFrame},
        {"clWindowText", clWindowText},
        {"clBtnFace", clBtnFace},
    }};
    // The comparison is exact, including case; an unknown name gives nullopt rather than a default
    // colour.
    for (const auto& [name, color] : kNames)
        if (ident == name) return color;
    return std::nullopt;
}

bool TFont::operator==(const TFont& other) const
{
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
           FCharset == other.FCharset && FStyle == other.FStyle;
}

namespace {
const TIdentNames<TFontStyles> kFontStyleNames{
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
const TIdentNames<TPenStyle> kPenStyleNames{{"psSolid", TPenStyle::psSolid}, {"psClear", TPenStyle::psClear}};
const TIdentNames<TBrushStyle> kBrushStyleNames{{"bsSolid", TBrushStyle::bsSolid}, {"bsClear", TBrushStyle::bsClear}};
}  // namespace

const TClassInfo& TFont::StaticClass()
{
    static const TClassInfo info{
        .Name = "TFont",
        .Properties = {
            CharsetProperty("Charset", &TFont::SetCharset),
            ColorProperty("Color", &TFont::SetColor),
            IntProperty("Height", &TFont::SetHeight),
            StringProperty("Name", &TFont::SetName),
            FlagSetProperty("Style", &TFont::SetStyle, kFontStyleNames),
        }};
    return info;
}

void TPen::SetColor(TColor color)
{
    // std::exchange stores the new colour and returns the old one, so the field already holds the
    // new value when Changed runs.
    if (std::exchange(FColor, color) != color) Changed();
}

void TPen::SetWidth(int width)
{
    if (std::exchange(FWidth, width) != width) Changed();
}

void TPen::SetStyle(TPenStyle style)
{
    if (std::exchange(FStyle, style) != style) Changed();
}

const TClassInfo& TPen::StaticClass()
{
    static const TClassInfo info{
        .Name = "TPen",
        .Properties = {
            ColorProperty("Color", &TPen::SetColor),
            IntProperty("Width", &TPen::SetWidth),
            EnumProperty("Style", &TPen::SetStyle, kPenStyleNames),
        }};
    return info;
}

void TBrush::SetColor(TColor color)
{
    if (std::exchange(FColor, color) != color) Changed();
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (std::exchange(FStyle, style) != style) Changed();
}

const TClassInfo& TBrush::StaticClass()
{
    static const TClassInfo info{
        .Name = "TBrush",
        .Properties = {
            ColorProperty("Color", &TBrush::SetColor),
            EnumProperty("Style", &TBrush::SetStyle, kBrushStyleNames),
        }};
    return info;
}

// ---- TCanvas ----

void TCanvas::Fill(const TRect& rect, TColor color)
{
    if (rect.Width() > 0 && rect.Height() > 0) FillSolid(rect, color);
}

// Right and bottom are exclusive. For (0, 0, 10, 6) and a pen of width 1, the bands are rows 0 and
// 5, the sides cover rows 1 to 4, and the brush fills from (1, 1) up to (9, 5).
void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    int inset = 0;
    if (Pen.Style() != TPenStyle::psClear) {
        // The outline alone, top and bottom bands then the sides between
        // them: with a clear brush the inside stays as it was.
        const int w = Pen.Width();
        // The limits keep a thick pen inside the rectangle. At height 4 and width 5, topEnd is 4
        // and bottomStart 0, so each band covers the full height; the sides and the inside come
        // out with negative heights and Fill drops them.
        const int topEnd = std::min(top + w, bottom), bottomStart = std::max(bottom - w, top);
        const int leftEnd = std::min(left + w, right), rightStart = std::max(right - w, left);
        Fill({left, top, right, topEnd}, Pen.Color());
        Fill({left, bottomStart, right, bottom}, Pen.Color());
        Fill({left, topEnd, leftEnd, bottomStart}, Pen.Color());
        Fill({rightStart, topEnd, right, bottomStart}, Pen.Color());
        inset = w;
    }
    // With a clear pen the inset is still 0, so the brush reaches the outer edge.
    if (Brush.Style() != TBrushStyle::bsClear)
        Fill({left + inset, top + inset, right - inset, bottom - inset}, Brush.Color());
}

// The pen plays no part: there is no outline and no inset.
void TCanvas::FillRect(const TRect& rect) { Fill(rect, Brush.Color()); }

TColor ClassicColorToRGB(TColor color)
{
    // All the bits of clSystemColor must be set, not just some, for the low byte to be read as a
    // system colour's index; other values are returned unchanged. Red is in the lowest byte of a
    // result, so 0xC8D0D4 is red 212, green 208, blue 200.
    if ((color & clSystemColor) != clSystemColor) return color;
    switch (color & 0xFF) {
    case 5: return 0xFFFFFF;   // window
    case 6: return 0x000000;   // window frame
    case 8: return 0x000000;   // window text
    default: return 0xC8D0D4;  // button face (212, 208, 200), and any other
    }
}
