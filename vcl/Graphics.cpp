#include "Graphics.h"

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
    for (const auto& [name, color] : kNames)
        if (ident == name) return color;
    return std::nullopt;
}

bool TFont::operator==(const TFont& other) const
{
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
           FCharset == other.FCharset && FStyle == other.FStyle;
}

const TClassInfo& TFont::StaticClass()
{
    static const TClassInfo info{
        .Name = "TFont",
        .Properties = {
            CharsetProperty("Charset", &TFont::SetCharset),
            ColorProperty("Color", &TFont::SetColor),
            IntProperty("Height", &TFont::SetHeight),
            StringProperty("Name", &TFont::SetName),
            FlagSetProperty<TFont, TFontStyles>("Style", &TFont::SetStyle,
                {{"fsBold", fsBold}, {"fsItalic", fsItalic},
                 {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}),
        }};
    return info;
}

void TPen::SetColor(TColor color)
{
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
            EnumProperty<TPen, TPenStyle>("Style", &TPen::SetStyle,
                {{"psSolid", TPenStyle::psSolid}, {"psClear", TPenStyle::psClear}}),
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
            EnumProperty<TBrush, TBrushStyle>("Style", &TBrush::SetStyle,
                {{"bsSolid", TBrushStyle::bsSolid}, {"bsClear", TBrushStyle::bsClear}}),
        }};
    return info;
}

TColor ClassicColorToRGB(TColor color)
{
    if ((color & clSystemColor) != clSystemColor) return color;
    switch (color & 0xFF) {
    case 5: return 0xFFFFFF;   // window
    case 6: return 0x000000;   // window frame
    case 8: return 0x000000;   // window text
    default: return 0xC8D0D4;  // button face (212, 208, 200), and any other
    }
}
