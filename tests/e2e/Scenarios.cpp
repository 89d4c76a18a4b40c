// The converter as a user meets it, on whichever platform the driver runs:
// opening, pressing bars, presses that land nowhere, double clicks and
// drags, choosing a base by mouse and by keyboard, arguments and closing,
// an error and an abort in a handler, a screen reader's reading and
// pressing, and a storm of random events against the rules' own model.

#include "Scenarios.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "ConverterModel.h"
#include "window/ShapePaintCases.h"

using namespace std::chrono_literals;

namespace {

// Long enough for a press that changes nothing to have shown if it did.
void Settle() { std::this_thread::sleep_for(300ms); }

constexpr Point kBin = OptionMark(kOptions[0]), kOct = OptionMark(kOptions[1]), kDec = OptionMark(kOptions[2]),
                kHex = OptionMark(kOptions[3]);

}  // namespace

std::string PlatformName(const ::testing::TestParamInfo<Platform>& info) { return info.param.Name; }

std::string TestLog(const std::string& prefix)
{
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return ::testing::TempDir() + prefix + "-" + name + ".log";
}

bool ShowsTexts(Driver& app, const Image& client, const std::string& cathode, const std::string& anode)
{
    return TextShows(client, kLines[0].Panel, kLines[0].Code, app.Text(cathode), true) &&
           TextShows(client, kLines[1].Panel, kLines[1].Code, app.Text(anode), true);
}

bool ShowsTheFirstCodes(Driver& app)
{
    return WaitFor([&] { return ShowsTexts(app, app.Client(), kLines[0].Code.Name, kLines[1].Code.Name); }, app.StartUpTime());
}

// So that a checked build reports its leaks at exit.
std::string EndReport(Driver& app, int code)
{
    return app.Output() + (code == -1 ? app.WhyItDidNotEnd() : "");
}

int EndAsAUserWould(Driver& app)
{
    for (int tries = 0; tries < 5 && app.WaitForExit(0ms) == -1; ++tries) {
        app.Close();
        app.WaitForExit(3s);
    }
    return app.WaitForExit(30s);
}

void Scenario::StartConverter(const std::vector<std::string>& args)
{
    Started = true;
    ASSERT_TRUE(App->Start(args)) << "no window; it wrote:\n" << App->Output();
    ASSERT_TRUE(ShowsTheFirstCodes(*App)) << "the first activation did not fill the code lines";
}

std::string Scenario::TestOnlyBuildMissing(const std::string& build, const std::string& which) const
{
    if (build.empty()) return GetParam().Name + " has no test-only build " + which;
    if (!std::filesystem::exists(build)) return build + " is not built: the test-only build " + which;
    return "";
}

void Scenario::StartFaulty(const std::vector<std::string>& args)
{
    const std::string& faulty = GetParam().Faulty;
    if (const std::string missing = TestOnlyBuildMissing(faulty, "whose handlers fail"); !missing.empty())
        GTEST_SKIP() << missing;
    Started = true;
    ASSERT_TRUE(App->Start(faulty, args)) << "no window; it wrote:\n" << App->Output();
    ASSERT_TRUE(ShowsTheFirstCodes(*App)) << "the first activation did not fill the code lines";
}

void Scenario::SetUp()
{
    if (const std::string missing = MissingHere(); !missing.empty()) GTEST_SKIP() << missing;
}

void Scenario::TearDown()
{
    if (Started) {
        const int code = EndAsAUserWould(*App);
        EXPECT_EQ(code, 0) << EndReport(*App, code);
    }
}

TEST_P(Scenario, OpensAtItsPlaceWithWhiteBarsBinCheckedAndTheDarkDigitsCodes)
{
    StartConverter();
    const auto client = App->ClientArea();
    EXPECT_EQ(client.Width, kClientWidth);
    EXPECT_EQ(client.Height, kClientHeight);
    if (const auto place = App->FramePlace()) {
        EXPECT_EQ(place->X, kFormLeft);
        EXPECT_EQ(place->Y, kFormTop);
    }

    const Image shot = App->Client();
    for (const Bar& bar : kBars) EXPECT_TRUE(BarIs(shot, bar, kWhite)) << bar.Name;
    EXPECT_EQ(CheckedOption(shot), 0);
    for (const PanelLine& line : kLines)
        EXPECT_TRUE(TextShows(shot, line.Panel, line.Caption, App->Text(line.Caption.Name), false)) << line.Caption.Name;
    EXPECT_EQ(shot.At(100, 10), kFace);
}

TEST_P(Scenario, LeftRightAndMiddlePressesToggleExactlyThatBar)
{
    StartConverter();
    const struct {
        int Bar;
        int Button;
        Rgb Inside;
        const char *Cathode, *Anode;
    } kPresses[] = {{2, 1, kRed, "00000100", "11111011"},   {2, 3, kWhite, "00000000", "11111111"},
                    {0, 2, kRed, "00000001", "11111110"},   {6, 3, kRed, "01000001", "10111110"},
                    {0, 1, kWhite, "01000000", "10111111"}, {6, 2, kWhite, "00000000", "11111111"}};
    for (const auto& press : kPresses) {
        SCOPED_TRACE(std::string(kBars[press.Bar].Name) + " button " + std::to_string(press.Button));
        std::vector<Rgb> expected = BarColours(App->Client());
        expected[press.Bar] = press.Inside;
        App->Click(Centre(kBars[press.Bar]), press.Button);
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), press.Cathode, press.Anode); }));
        const Image shot = App->Client();
        EXPECT_EQ(BarColours(shot), expected);
        EXPECT_TRUE(BarIs(shot, kBars[press.Bar], press.Inside));
    }
}

TEST_P(Scenario, APressInAGapChangesNoPixel)
{
    StartConverter();
    const Image before = App->Client();
    for (Point gap : {Point{76, 30}, Point{100, 44}, Point{130, 100}, Point{100, 150}, Point{20, 20},
                      Point{150, 257}, Point{100, 300}})
        App->Click(gap);
    Settle();
    EXPECT_TRUE(App->Client() == before);
}

TEST_P(Scenario, ADoubleClickTogglesTwiceAndAPressReleasedOutsideTogglesOnce)
{
    StartConverter();
    const Point bar = Centre(kBars[3]);
    App->Click(bar, 1, 2);
    Settle();
    Image shot = App->Client();
    EXPECT_TRUE(BarIs(shot, kBars[3], kWhite));
    EXPECT_TRUE(ShowsTexts(shot, "00000000", "11111111"));

    App->Press(bar);
    App->Release({10, 10});
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00001000", "11110111"); }));
    EXPECT_TRUE(BarIs(App->Client(), kBars[3], kRed));
}

TEST_P(Scenario, ChoosingABaseByClickRewritesBothLinesAndLeavesTheBars)
{
    StartConverter();
    App->Click(Centre(kBars[2]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00000100", "11111011"); }));
    const auto bars = BarColours(App->Client());
    App->Click(kHex);
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "04", "fb"); }));
    Image shot = App->Client();
    EXPECT_EQ(CheckedOption(shot), 3);
    EXPECT_EQ(BarColours(shot), bars);

    // Pressed on OCT but released away from it: nothing changes.
    App->Press(kOct);
    App->Release({100, 300});
    Settle();
    shot = App->Client();
    EXPECT_EQ(CheckedOption(shot), 3);
    EXPECT_TRUE(ShowsTexts(shot, "04", "fb"));

    // The press gave OCT the focus; Tab takes it to the checked option, and
    // the keyboard goes on from there. Where Tab goes round the form,
    // shift+Tab comes back to it; on a page it would leave the form.
    App->Key("Tab");
    if (!App->TabLeavesTheForm()) App->Key("shift+Tab");
    App->Key("Right");
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00000100", "11111011"); }));
    EXPECT_EQ(CheckedOption(App->Client()), 0);
}

TEST_P(Scenario, TabStaysOnTheCheckedOptionAndArrowsCheckTheNext)
{
    StartConverter();
    const Image start = App->Client();
    App->Key("Tab");
    App->Key("shift+Tab");
    Settle();
    EXPECT_TRUE(App->Client() == start) << "the focus left the only tab stop";
    // Right and Down go forward, Left and Up back, each wrapping round.
    const struct {
        const char* Key;
        int Checked;
        const char *Cathode, *Anode;
    } kSteps[] = {{"Right", 1, "0", "377"}, {"Down", 2, "0", "255"},  {"Right", 3, "00", "ff"},
                  {"Right", 0, "00000000", "11111111"}, {"Left", 3, "00", "ff"}, {"Up", 2, "0", "255"},
                  {"Left", 1, "0", "377"}, {"Up", 0, "00000000", "11111111"}, {"Up", 3, "00", "ff"},
                  {"Down", 0, "00000000", "11111111"}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.Key);
        App->Key(step.Key);
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), step.Cathode, step.Anode); }));
        EXPECT_EQ(CheckedOption(App->Client()), step.Checked);
    }
}

// A press of any button takes the focus to the option; only the left button
// checks it. The arrow then goes on from there.
TEST_P(Scenario, AnyButtonGivesAnOptionTheFocusAndOnlyTheLeftChecksIt)
{
    StartConverter();
    for (const int button : {2, 3}) {
        SCOPED_TRACE("button " + std::to_string(button));
        App->Click(kDec, button);
        Settle();
        EXPECT_EQ(CheckedOption(App->Client()), 0);
        App->Key("Right");  // from DEC to HEX; from BIN it would be OCT
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00", "ff"); }));
        EXPECT_EQ(CheckedOption(App->Client()), 3);
        App->Click(kBin);
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00000000", "11111111"); }));
    }
}

// Options of either platform's toolkit and words the program does not know.
TEST_P(Scenario, ArgumentsChangeNothingAndClosingEndsWithExitCodeZero)
{
    StartConverter({"-style", "fusion", "/s", "--reverse", "HEX"});
    const Image withArguments = App->Client();
    App->Close();
    const int first = App->WaitForExit(30s);
    EXPECT_EQ(first, 0) << EndReport(*App, first);
    StartConverter();
    EXPECT_TRUE(App->Client() == withArguments);
    App->Close();
    const int second = App->WaitForExit(30s);
    EXPECT_EQ(second, 0) << EndReport(*App, second);
}

// An exception in a handler is shown in one box. Nothing is rolled back,
// the window works on, and the focus comes back to where it was.
TEST_P(Scenario, AnErrorInAHandlerShowsOneBoxAndTheWindowGoesOnWithItsFocus)
{
    StartFaulty();
    if (IsSkipped() || HasFatalFailure()) return;
    App->Click(Centre(kBars[1]));  // measuring its binary text fails
    ASSERT_TRUE(WaitFor([&] { return BoxesIn(App->Output()) == 1; })) << App->Output();
    EXPECT_NE(App->Output().find("error box: caption=[Dravolin] text=[Sin memoria para el texto]"),
              std::string::npos)
        << App->Output();
    const bool seen = App->ErrorBoxUp().has_value();
    if (seen) {
        ASSERT_TRUE(WaitFor([&] { return *App->ErrorBoxUp(); })) << "no error box up";
        App->Click(Centre(kBars[0]));  // the window takes no press while the box is up
    }
    App->Key("Return");  // the box's OK
    if (seen) {
        ASSERT_TRUE(WaitFor([&] { return !*App->ErrorBoxUp(); })) << "the box is still up";
    }
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00000010", "11111111"); }))
        << "the bar is lit and its code written before the failure";
    App->Click(Centre(kBars[3]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00001010", "11110101"); })) << "the window works on";
    const Image shot = App->Client();
    EXPECT_TRUE(BarIs(shot, kBars[0], kWhite));
    EXPECT_TRUE(BarIs(shot, kBars[1], kRed));
    EXPECT_EQ(CheckedOption(shot), 0);
    App->Key("Right");  // the focus is back on BIN: the arrow checks OCT
    EXPECT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "12", "365"); })) << "the focus did not come back";
    EXPECT_EQ(BoxesIn(App->Output()), 1);
}

// Without its form's definition the program says which it lacks in a box,
// and ends with 0 once the box is closed.
TEST_P(Scenario, AStartWithoutTheFormDefinitionShowsABoxNamingItAndExitsZero)
{
    const std::string& formless = GetParam().Formless;
    if (const std::string missing = TestOnlyBuildMissing(formless, "without the form's definition"); !missing.empty())
        GTEST_SKIP() << missing;
    ASSERT_TRUE(App->StartForABox(formless)) << "no error box with the error icon; it wrote:\n" << App->Output();
    EXPECT_NE(App->Output().find("error box: caption=[Dravolin] text=[Resource TFORM1 not found]"), std::string::npos)
        << App->Output();
    App->Key("Return");
    const int code = App->WaitForExit(30s);
    EXPECT_EQ(code, 0) << EndReport(*App, code);
}

// The window shows the program's icon, 32 by 32 among its sizes; a build
// without it gets the desktop's default (openbox's, Wine's), not ours.
TEST_P(Scenario, TheWindowShowsOurIconAndABuildWithoutItTheDesktopsDefault)
{
    const std::string& iconless = GetParam().Iconless;
    if (const std::string missing = TestOnlyBuildMissing(iconless, "without the icon whose window icon it reads");
        !missing.empty())
        GTEST_SKIP() << missing;
    StartConverter();
    const std::string ours = App->WindowIcon().value();
    EXPECT_NE(ours.find("Icon (32 x 32)"), std::string::npos) << ours;
    App->Close();
    const int code = App->WaitForExit(30s);
    ASSERT_EQ(code, 0) << EndReport(*App, code);
    ASSERT_TRUE(App->Start(iconless, {})) << "no window; it wrote:\n" << App->Output();
    ASSERT_TRUE(ShowsTheFirstCodes(*App)) << "the first activation did not fill the code lines";
    const std::string fallback = App->WindowIcon().value();
    EXPECT_NE(fallback.find("Icon ("), std::string::npos) << "no icon at all: " << fallback;
    EXPECT_NE(fallback, ours);
}

// A screen reader reads every control's role, name, states and place,
// presses a bar and checks an option by their default actions, and hears
// the new codes announced. Where the reader does not start and end the
// program itself (under Wine), the window still takes a press afterwards.
TEST_P(Scenario, AScreenReaderReadsEveryControlPressesABarAndHearsTheNewCodes)
{
    if (const std::string cannot = App->CannotReadAsAScreenReader(); !cannot.empty()) GTEST_SKIP() << cannot;
    if (!App->ReaderStartsTheProgram()) StartConverter();
    if (HasFatalFailure()) return;
    const Driver::ScreenReading reading = App->ReadAsAScreenReader();
    EXPECT_TRUE(reading.Passed) << reading.Log;
    std::cout << reading.Tree;
    if (!Started) return;
    App->Click(Centre(kBars[0]));
    EXPECT_TRUE(WaitFor([&] { return BarIs(App->Client(), kBars[0], kRed); })) << "the window no longer takes a press";
}

// Maximised, the window keeps its controls where they are and shows the
// face colour in the room it gains; restored, it is its own size at its own
// place again. Where the desktop offers no maximise, asking changes nothing.
TEST_P(Scenario, MaximiseKeepsTheControlsInPlaceAndRestoreReturns)
{
    if (const std::string cannot = App->CannotMaximise(); !cannot.empty()) GTEST_SKIP() << cannot;
    StartConverter();
    App->Click(Centre(kBars[3]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00001000", "11110111"); }));
    const Image before = App->Client();
    const auto place = App->FramePlace();
    const auto designed = [&](const Driver::Area& area) {
        return area.Width == kClientWidth && area.Height == kClientHeight;
    };

    App->Maximise();
    Driver::Area area{};
    if (App->MaximiseOffered()) {
        ASSERT_TRUE(WaitFor([&] {
            area = App->ClientArea();
            return area.Width > 2 * kClientWidth && area.Height > kClientHeight;
        })) << "not maximised: " << area.Width << "x" << area.Height;
    }
    Settle();
    area = App->ClientArea();
    if (!App->MaximiseOffered()) {
        EXPECT_TRUE(designed(area)) << "maximised: " << area.Width << "x" << area.Height;
        EXPECT_EQ(App->FramePlace(), place) << "moved";
    }
    // A driver shows the client area at its size now, or only the part the
    // form's definition lays out (Wayland's, which measured the face colour
    // along the top and left to the area's size).
    const Image shot = App->Client();
    EXPECT_TRUE(shot.Crop(0, 0, kClientWidth, kClientHeight) == before) << "the controls moved";
    for (const Point p : {Point{shot.Width - 5, 5}, Point{5, shot.Height - 5}, Point{shot.Width - 5, shot.Height - 5}}) {
        if (p.X >= kClientWidth || p.Y >= kClientHeight) {
            EXPECT_EQ(shot.At(p.X, p.Y), kFace) << p.X << "," << p.Y << ": face colour, no scroll bar";
        }
    }

    App->Restore();
    EXPECT_TRUE(WaitFor([&] {
        area = App->ClientArea();
        return designed(area) && App->FramePlace() == place;
    })) << "not restored: " << area.Width << "x" << area.Height;
    EXPECT_TRUE(App->Client() == before);
}

// An abort in a handler (EAbort) is silent: no box, and the window works on.
TEST_P(Scenario, AnAbortInAHandlerShowsNothing)
{
    StartFaulty();
    if (IsSkipped() || HasFatalFailure()) return;
    App->Click(Centre(kBars[2]));
    ASSERT_TRUE(WaitFor([&] { return BarIs(App->Client(), kBars[2], kRed); }));
    Settle();
    App->Click(Centre(kBars[4]));
    ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), "00010100", "11101011"); }));
    EXPECT_EQ(BoxesIn(App->Output()), 0) << App->Output();
    if (const auto up = App->ErrorBoxUp()) {
        EXPECT_FALSE(*up) << "an error box is up";
    }
}

// Every platform's canvas draws a shape by one rule. The test-only build
// draws the bars a to e each with the pen and brush of one case, and
// lighting b to e gives those cases their fill.
TEST_P(Scenario, EachBarDrawsItsPenOutlineAndBrushInsideUnlessEitherIsClear)
{
    StartFaulty({"--shape-cases"});
    if (IsSkipped() || HasFatalFailure()) return;
    // e first: the build fails or aborts when b or c is lit alone.
    const struct {
        int Bar;
        const char *Cathode, *Anode;
    } presses[] = {{4, "00010000", "11101111"},
                   {3, "00011000", "11100111"},
                   {2, "00011100", "11100011"},
                   {1, "00011110", "11100001"}};
    for (const auto& press : presses) {
        App->Click(Centre(kBars[press.Bar]));
        ASSERT_TRUE(WaitFor([&] { return ShowsTexts(App->Client(), press.Cathode, press.Anode); }))
            << "the press on bar " << char('a' + press.Bar) << " did not show";
    }
    const Image client = App->Client();
    const auto rgb = [](Rgb c) { return std::uint32_t(c.R) << 16 | std::uint32_t(c.G) << 8 | std::uint32_t(c.B); };
    const std::uint32_t colours[] = {rgb(kFace), rgb(kBlack), rgb(kRed), rgb(kWhite)};  // as ShapeColour orders them
    for (std::size_t i = 0; i < std::size(kShapePaintCases); ++i) {
        const Bar& bar = kBars[i];
        const auto faults = ShapePaintFaultsOf(kShapePaintCases[i], Bounds(bar.Left, bar.Top, bar.Width, bar.Height),
                                               colours, [&](int x, int y) { return rgb(client.At(x, y)); });
        EXPECT_EQ(faults.Count, 0) << "bar " << char('a' + i) << ", " << kShapePaintCases[i].Name << ":\n"
                                   << faults.First;
    }
}

namespace {

// How to run this test again with this seed, by itself.
std::string Replay(unsigned seed)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return "DRAVOLIN_STORM_SEED=" + std::to_string(seed) + " " +
           std::filesystem::read_symlink("/proc/self/exe").string() + " --gtest_filter='" + test->test_suite_name() +
           "." + test->name() + "'";
}

// Which bars are lit, Shape1 first, and which option is checked, as the
// model has them and as a window shows them.
std::string Lit(const storm::Model& model)
{
    std::string lit = "bars ";
    for (const bool bar : model.Lit) lit += bar ? '1' : '0';
    return lit + " option " + std::to_string(model.Checked);
}
std::string Lit(const Image& client)
{
    std::string lit = "bars ";
    for (const Bar& bar : kBars) lit += BarIs(client, bar, kRed) ? '1' : BarIs(client, bar, kWhite) ? '0' : '?';
    return lit + " option " + std::to_string(CheckedOption(client));
}

// The last whole lines of TEXT, at most SIZE characters of them.
std::string Tail(const std::string& text, std::size_t size)
{
    if (text.size() <= size) return text;
    const auto start = text.find('\n', text.size() - size);
    return start == std::string::npos ? "" : text.substr(start + 1);
}

}  // namespace

// The platform's own windows follow the model as the widgetset contract
// says (window/WidgetsetContract.h): the test-only build checks them from
// inside once its form is shown, changes included, and says what it found.
TEST_P(Scenario, EveryWindowFollowsTheModelAsTheWidgetsetContractSays)
{
    StartFaulty({"--contract"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return App->Output().find("contract: ") != std::string::npos; }))
        << "the build said nothing of the contract; it wrote:\n" << App->Output();
    EXPECT_NE(App->Output().find("contract: 0 faults"), std::string::npos) << App->Output();
}

// A batch of random clicks of any button, double clicks, drags and keys,
// played in one go, then the bars, the checked option and both texts
// compared with the state the rules give (ConverterModel.h). The seed is
// printed, and DRAVOLIN_STORM_SEED=N replays a storm; DRAVOLIN_STORM_CHECK=N
// compares after every N events, to find where a storm goes wrong.
TEST_P(Scenario, AStormOfRandomEventsEndsWhereTheRulesSay)
{
    if (GetParam().MakeForStorm) App.MakeWith(GetParam().MakeForStorm);
    if (const std::string cannot = App->CannotPlay(); !cannot.empty()) GTEST_SKIP() << cannot;
    constexpr int kEvents = 2000;
    const unsigned seed = storm::Seed();
    const std::string replay = "seed " + std::to_string(seed) + "; replay: " + Replay(seed);
    std::cout << "storm of " << kEvents << " events, seed " << seed << "\n";
    StartConverter();
    storm::Model model;
    model.Activate();
    std::mt19937 random(seed);
    const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* every = std::getenv("DRAVOLIN_STORM_CHECK");
    const int batch = every ? std::atoi(every) : kEvents;
    std::vector<Input> input;
    std::ostringstream played;  // one input a line, for the failure message
    const char* kModifiers[] = {"", "shift", "ctrl"};
    const char* kKeys[] = {"Tab", "shift+Tab", "ctrl+Tab", "Left", "Right", "Up", "Down"};
    const auto play = [&] {
        App->Play(input);
        for (const Input& step : input) played << step << "\n";
        input.clear();
        return WaitFor([&] { return ShowsTexts(App->Client(), model.Cathode, model.Anode); }, 10s);
    };
    for (int event = 0; event < kEvents; ++event) {
        const int kind = roll(100);
        int x = roll(kClientWidth), y = roll(kClientHeight);
        while (!App->PressReachesTheProgramAt({x, y})) x = roll(kClientWidth), y = roll(kClientHeight);
        const int button = 1 + roll(3);
        if (kind < 55) {  // a click or a double click, with a modifier held
            const int clicks = roll(5) == 0 ? 2 : 1;
            input.push_back(Input::Click({x, y}, button, clicks, kModifiers[roll(3)]));
            for (int i = 0; i < clicks; ++i) model.PressAt(x, y, button == 1, true);
        } else if (kind < 65) {  // pressed here, released there
            const int toX = roll(kClientWidth), toY = roll(kClientHeight);
            input.push_back(Input::Drag({x, y}, {toX, toY}, button));
            const bool over =
                std::any_of(std::begin(storm::kOptions), std::end(storm::kOptions),
                            [&](const storm::Box& o) { return o.Contains(x, y) && o.Contains(toX, toY); });
            model.PressAt(x, y, button == 1, over);
        } else {
            // No key the platform keeps for itself, and no Tab that would take
            // the focus out of a page's form: what happens from there (the
            // browser's own bar, when and how the page gets the focus back)
            // is the browser's, and the page's own tests check the way out.
            const bool tabLeaves = App->TabLeavesTheForm() && model.Focus == model.Checked;
            int key = roll(7);
            while (!App->KeyReachesTheProgram(kKeys[key]) || (key < 2 && tabLeaves)) key = roll(7);
            input.push_back(Input::Key(kKeys[key]));
            if (key < 2) model.Tab();
            if (key >= 3) model.Arrow(key == 4 || key == 6);
        }
        if ((event + 1) % batch == 0 || event + 1 == kEvents) {
            ASSERT_TRUE(play()) << "after event " << event << " expected " << model.Cathode << " and " << model.Anode
                                << " with " << Lit(model) << ", the window shows " << Lit(App->Client()) << ", "
                                << replay << "\nthe last events played:\n" << Tail(played.str(), 3000);
        }
    }
    const Image shot = App->Client();
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(BarIs(shot, kBars[i], model.Lit[i] ? kRed : kWhite)) << kBars[i].Name << ", " << replay;
    EXPECT_EQ(CheckedOption(shot), model.Checked) << replay;
    EXPECT_EQ(model.Boxes.size(), 0u);
}
