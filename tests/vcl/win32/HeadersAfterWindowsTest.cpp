// The library's headers after <windows.h>, whose macros would otherwise
// rename or break what they declare.

#include <windows.h>

#include "Classes.h"
#include "Controls.h"
#include "Events.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormStream.h"
#include "Forms.h"
#include "Graphics.h"
#include "Published.h"
#include "Resources.h"
#include "Startup.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Types.h"
#include "Widgetset.h"
#include "WinMain.h"

#include <gtest/gtest.h>

namespace {

struct TextCanvas : TCanvas {
    std::string Text;
    void SetViewport(const TRect&) override {}
    void TextOut(int, int, const std::string& text) override { Text = text; }
    void FillSolid(const TRect&, TColor) override {}
};

TEST(HeadersAfterWindows, KeepTheirNamesAndValues)
{
    EXPECT_EQ(TFont().Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(DEFAULT_CHARSET, 1);
    TextCanvas canvas;
    static_cast<TCanvas&>(canvas).TextOut(0, 0, "ab");
    EXPECT_EQ(canvas.Text, "ab");
    // The library's lookup, not the Win32 function: this module has its TFORM1.
    EXPECT_TRUE(FindModuleResource("RCDATA", "TFORM1").has_value());
    EXPECT_FALSE(FindModuleResource("RCDATA", "TFORM9").has_value());
    // The entry's real types.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(SW_SHOWNORMAL, 1);
}

}  // namespace
