#pragma once
// Colours, fonts, pens, brushes and the canvas that graphic controls paint on.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes.h"
#include "Types.h"

// <windows.h> renames TextOut to TextOutW; the canvas keeps its own name,
// and code after this header calls the Win32 function as TextOutW.
#ifdef TextOut
#undef TextOut
#endif

// 0x00BBGGRR, or a system colour when the high byte is 0xFF.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

std::optional<TColor> IdentToColor(const std::string& ident);

// The colour itself (0x00BBGGRR) for a system colour, in the classic scheme,
// for a toolkit with no system to ask; any other colour as it is.
TColor ClassicColorToRGB(TColor color);

// Font, pen and brush tell their owner of every change through OnChange.
class TGraphicsObject : public TPersistent {
public:
    TGraphicsObject() = default;
    // A copy takes the values, never the listener: that stays with its owner.
    TGraphicsObject(const TGraphicsObject&) {}
    TGraphicsObject& operator=(const TGraphicsObject&) { return *this; }
    std::function<void()> OnChange;

protected:
    void Changed() const
    {
        if (OnChange) OnChange();
    }
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;
// <windows.h> defines these as macros with the same values.
#ifndef ANSI_CHARSET
constexpr int ANSI_CHARSET = 0;
#endif
#ifndef DEFAULT_CHARSET
constexpr int DEFAULT_CHARSET = 1;
#endif

class TFont : public TGraphicsObject {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { Set(FName, name); }
    int Height() const { return FHeight; }  // negative: character height in pixels
    void SetHeight(int height) { Set(FHeight, height); }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { Set(FColor, color); }
    int Charset() const { return FCharset; }
    void SetCharset(int charset) { Set(FCharset, charset); }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style) { Set(FStyle, style); }
    bool operator==(const TFont& other) const;

private:
    template <class T>
    void Set(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        Changed();
    }
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    int FCharset = DEFAULT_CHARSET;
    TFontStyles FStyle = 0;
};

enum class TPenStyle { psSolid, psClear };
enum class TPenMode { pmCopy };

class TPen : public TGraphicsObject {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    void SetWidth(int width);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return TPenMode::pmCopy; }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

enum class TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

// A picture the platform loaded; only the widgetset that made it knows what
// Handle holds. Empty: the system's default.
class TIcon {
public:
    std::shared_ptr<void> Handle;
    bool Empty() const { return !Handle; }
};

// Where graphic controls paint. Coordinates are the control's own, set by
// its parent with SetViewport before Paint.
class TCanvas {
public:
    virtual ~TCanvas() = default;
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Origin at rect's top left, drawing clipped to it (parent coordinates).
    virtual void SetViewport(const TRect& rect) = 0;
    // The pen's width in pixels on the outermost rows and columns, the brush
    // inside, each replacing what was there; a clear pen leaves the brush the
    // whole rectangle, a clear brush leaves the inside as it was. Drawn the
    // same on every canvas, with FillSolid.
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const TRect& rect);  // with the brush
    // Text in the font's colour, its cell's top left at x, y; no background.
    virtual void TextOut(int x, int y, const std::string& text) = 0;

protected:
    // Every pixel of the rectangle, never an empty one, in the colour: no
    // blending, no smoothing.
    virtual void FillSolid(const TRect& rect, TColor color) = 0;

private:
    void Fill(const TRect& rect, TColor color);
};
