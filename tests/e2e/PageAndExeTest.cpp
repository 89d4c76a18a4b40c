// The page and Dravolin.exe under Wine's classic desktop, side by side: the
// two builds show the same client area, pixel for pixel, at the start and
// after the same presses and keys. The page draws everything itself (the
// option marks, the focus mark, the face), Wine draws the real Win32
// controls, so this is the page's look checked against a desktop's.
//
// One difference is the platforms' own: after an arrow key the page shows
// the focus mark on the option that took the focus, as a page shows the
// focus after keys, while Wine's option button hides it from then on. Those
// steps compare every pixel but the focus mark's.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "Scenarios.h"
#include "WebDriver.h"
#include "WineDriver.h"
#include "XSession.h"

// This program takes the scenarios' helpers, not the scenarios: each
// platform runs those in its own program.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

namespace {

const Rgb kFocusMark{43, 47, 55};  // the face's colour inverted

// A pixel of the page's focus mark where the program under Wine shows the face.
bool OnlyTheFocusMark(Rgb exe, Rgb page) { return exe == kFace && page == kFocusMark; }

// Empty where the two client areas are the same (but for the page's focus
// mark, if asked); otherwise how many pixels differ and the first few.
std::string Differences(const Image& exe, const Image& page, bool butTheFocusMark)
{
    if (exe.Width != page.Width || exe.Height != page.Height)
        return "sizes differ: " + std::to_string(exe.Width) + "x" + std::to_string(exe.Height) + " and " +
               std::to_string(page.Width) + "x" + std::to_string(page.Height);
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < exe.Height; ++y)
        for (int x = 0; x < exe.Width; ++x) {
            const Rgb a = exe.At(x, y), b = page.At(x, y);
            if (a == b || (butTheFocusMark && OnlyTheFocusMark(a, b))) continue;
            if (count++ < 5)
                out << " (" << x << "," << y << ") " << a.R << "," << a.G << "," << a.B << " against " << b.R << ","
                    << b.G << "," << b.B << ";";
        }
    return count ? std::to_string(count) + " pixels differ:" + out.str() : "";
}

TEST(PageAndExe, ShowTheSameClientAreaAfterTheSamePressesAndKeys)
{
    if (const std::string missing = WebDriver::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    WineDriver exe(WinePrefix{WINE_PREFIX}, DRAVOLIN_EXE, TEXTSHOT_EXE, TestLog("dravolin-exe"));
    WebDriver page(TestLog("dravolin-web"), 1);
    ASSERT_TRUE(exe.Start()) << exe.Output();
    ASSERT_TRUE(page.Start()) << page.Output();
    ASSERT_TRUE(ShowsTheFirstCodes(exe));
    ASSERT_TRUE(ShowsTheFirstCodes(page));

    const struct {
        const char* What;
        bool ButTheFocusMark;
        std::function<void(Driver&)> Do;
    } kSteps[] = {
        {"at the start, BIN checked with the focus mark", false, [](Driver&) {}},
        {"a, d and g pressed with the left, right and middle buttons", false,
         [](Driver& app) {
             app.Click(Centre(kBars[0]), 1);
             app.Click(Centre(kBars[3]), 3);
             app.Click(Centre(kBars[6]), 2);
         }},
        {"Right: OCT checked", true, [](Driver& app) { app.Key("Right"); }},
        {"Right twice more: HEX checked", true, [](Driver& app) {
             app.Key("Right");
             app.Key("Right");
         }},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.What);
        step.Do(exe);
        step.Do(page);
        // Each side paints in its own time: the same pixels, once both have.
        const bool same = WaitFor([&] { return Differences(exe.Client(), page.Client(), step.ButTheFocusMark).empty(); });
        EXPECT_TRUE(same) << Differences(exe.Client(), page.Client(), step.ButTheFocusMark);
    }
    EXPECT_EQ(EndAsAUserWould(exe), 0) << exe.Output();
    EXPECT_EQ(EndAsAUserWould(page), 0) << page.Output();
}

}  // namespace
