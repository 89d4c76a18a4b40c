// The test prefix as Windows programs see it, checked through the Win32 API:
// the classic scheme's colours, the frame of a fixed single-border window
// (the end-to-end harness finds client areas by it) and the dialog font's
// metrics, which decide where every label ends.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Prefix, HasTheClassicColourScheme)
{
    const struct {
        int Index;
        COLORREF Colour;
    } cases[] = {{COLOR_BTNFACE, RGB(212, 208, 200)},  {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                 {COLOR_BTNSHADOW, RGB(128, 128, 128)}, {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
                 {COLOR_WINDOWFRAME, RGB(0, 0, 0)},     {COLOR_ACTIVECAPTION, RGB(10, 36, 106)}};
    for (const auto& c : cases) EXPECT_EQ(GetSysColor(c.Index), c.Colour) << "colour index " << c.Index;
}

TEST(Prefix, FixedSingleBorderWindowHasTheClassicFrame)
{
    RECT outer{0, 0, 211, 320};
    ASSERT_TRUE(AdjustWindowRectEx(&outer, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE, 0));
    EXPECT_EQ(-outer.left, 3);
    EXPECT_EQ(-outer.top, 22);
    EXPECT_EQ(outer.right - 211, 3);
    EXPECT_EQ(outer.bottom - 320, 3);
}

TEST(Prefix, DialogFontIsTheBitmapMsSansSerif)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -11;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(logFont.lfFaceName, L"MS Sans Serif");
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    const struct {
        std::wstring Text;
        SIZE Size;
    } cases[] = {{L"C\u00e1todo Com\u00fan", {70, 13}}, {L"valor", {23, 13}},
                 {L"\u00c1nodo Com\u00fan", {67, 13}},   {L"Label2", {32, 13}}};
    for (const auto& c : cases) {
        SIZE size{};
        GetTextExtentPoint32W(dc, c.Text.c_str(), static_cast<int>(c.Text.size()), &size);
        EXPECT_EQ(size.cx, c.Size.cx) << c.Text.size() << " characters";
        EXPECT_EQ(size.cy, c.Size.cy);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_EQ(metrics.tmAscent, 11);
    EXPECT_FALSE(metrics.tmPitchAndFamily & TMPF_TRUETYPE) << "a TrueType substitute, not the bitmap face";
    DeleteDC(dc);
    DeleteObject(font);
}

}  // namespace
