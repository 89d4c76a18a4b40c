// The converter's handlers, driven through the library's own event entry
// points with no display.

#include <gtest/gtest.h>

#include "FakeWidgetset.h"
#include "Unit1.h"

namespace {

// Sends presses, clicks, keys and activations to a headless form and compares the bar colours and
// two label texts they leave with expected values. SetUp makes and activates the form, so a test
// begins with seven white bars, the binary option checked and both labels written. A press toggles
// a bar between white and red, then the labels are worked out from the bars: Shape1 is bit 0 and
// Shape7 bit 6, lblNormal shows the value and lblNegado its eight-bit complement, in the checked
// option's base. Since presses toggle, a test that runs several cases on one form undoes its
// presses after each.
class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form has to exist before the next line, which copies the bars' pointers out of it.
        Application->CreateForm(Form1);
        Bars = {Form1->Shape1, Form1->Shape2, Form1->Shape3, Form1->Shape4,
                Form1->Shape5, Form1->Shape6, Form1->Shape7};
        Form1->SetVisible(true);  // as when shown: a hidden form takes no press
        Form1->WindowActivated();
    }

    // A press where a user's would land: in the form's window, at the bar's centre.
    void Press(TShape* bar, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = 0)
    {
        // The press goes to the form, not to the bar, so the form's own search for the control
        // under the point is tested too.
        Form1->DeliverMouseDown(button, shift, bar->Left() + bar->Width() / 2, bar->Top() + bar->Height() / 2);
    }

    std::pair<std::string, std::string> Texts() const
    {
        return {Form1->lblNormal->Caption(), Form1->lblNegado->Caption()};
    }

    // In the order of Bars, so that index i is the bar of bit i.
    std::vector<TColor> Colors() const
    {
        std::vector<TColor> colors;
        for (TShape* bar : Bars) colors.push_back(bar->Brush().Color());
        return colors;
    }

    // The test framework builds a new fixture for each test, so App is there before SetUp runs and
    // no state passes from one test to the next.
    HeadlessApplication App;
    std::array<TShape*, 7> Bars{};
};

TEST_F(Converter, FirstActivationShowsTheDarkDigitAndALaterOneChangesNothing)
{
    // No event has been sent here: these texts come from the activation in SetUp.
    EXPECT_EQ(Texts(), std::make_pair(std::string("00000000"), std::string("11111111")));
    // A text the converter cannot produce: had a refresh run, it would have been overwritten.
    Form1->lblNormal->SetCaption("kept");
    Form1->WindowActivated();  // back from another application, or restored
    EXPECT_EQ(Form1->lblNormal->Caption(), "kept");
}

TEST_F(Converter, APressWithAnyButtonAndShiftStateTogglesThatBarAlone)
{
    const TMouseButton kButtons[] = {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle};
    // The last state is that of the second press of a double click, which has to toggle like a
    // single one.
    const TShiftState kShifts[] = {0, ssShift, ssCtrl, ssAlt, ssDouble | ssLeft};
    // Each bar alone, a to g: its own bit lit, the anode line its complement.
    const std::pair<std::string, std::string> kAlone[] = {
        {"00000001", "11111110"}, {"00000010", "11111101"}, {"00000100", "11111011"}, {"00001000", "11110111"},
        {"00010000", "11101111"}, {"00100000", "11011111"}, {"01000000", "10111111"}};
    for (std::size_t i = 0; i < Bars.size(); ++i)
        for (TMouseButton button : kButtons)
            for (TShiftState shift : kShifts) {
                SCOPED_TRACE("Shape" + std::to_string(i + 1) + " shift " + std::to_string(shift));
                Press(Bars[i], button, shift);
                std::vector<TColor> expected(7, clWhite);
                expected[i] = clRed;
                EXPECT_EQ(Colors(), expected);
                EXPECT_EQ(Texts(), kAlone[i]);
                Press(Bars[i], button, shift);  // the second press restores bar and texts
                EXPECT_EQ(Colors(), std::vector<TColor>(7, clWhite));
                EXPECT_EQ(Texts(), std::make_pair(std::string("00000000"), std::string("11111111")));
            }
}

TEST_F(Converter, DigitsBuiltBarByBarShowTheirCodes)
{
    // Bits 0, 1, 3, 4 and 6 make 1 + 2 + 8 + 16 + 64 = 91, which is 01011011; the other label
    // shows 255 - 91 = 164.
    for (TShape* bar : {Form1->Shape1, Form1->Shape2, Form1->Shape4, Form1->Shape5, Form1->Shape7}) Press(bar);
    EXPECT_EQ(Texts(), std::make_pair(std::string("01011011"), std::string("10100100")));  // a 2
    // Taking away bit 4 and adding bit 2 gives 91 - 16 + 4 = 79, and 255 - 79 = 176 for the
    // complement.
    Press(Form1->Shape5);
    Press(Form1->Shape3);  // now a 3
    EXPECT_EQ(Texts(), std::make_pair(std::string("01001111"), std::string("10110000")));
}

// The worked examples, each digit lit bar by bar and shown in every base.
TEST_F(Converter, TheWorkedExamplesShowTheirCodesInEveryBase)
{
    using Lines = std::pair<std::string, std::string>;
    // In each base the second text is 255 less the first: for the 2, 133 and 244 octal are 91 and
    // 164. Only binary and hexadecimal are padded with zeros, to eight and two digits, and the
    // hexadecimal letters are lower case.
    const struct {
        const char* Digit;
        std::vector<int> Lit;  // bars, a = 0 ... g = 6
        Lines Bin, Oct, Dec, Hex;
    } kDigits[] = {
        {"dark", {}, {"00000000", "11111111"}, {"0", "377"}, {"0", "255"}, {"00", "ff"}},
        {"2", {0, 1, 3, 4, 6}, {"01011011", "10100100"}, {"133", "244"}, {"91", "164"}, {"5b", "a4"}},
        {"8", {0, 1, 2, 3, 4, 5, 6}, {"01111111", "10000000"}, {"177", "200"}, {"127", "128"}, {"7f", "80"}},
        {"1", {1, 2}, {"00000110", "11111001"}, {"6", "371"}, {"6", "249"}, {"06", "f9"}},
    };
    for (const auto& digit : kDigits) {
        SCOPED_TRACE(digit.Digit);
        for (int bar : digit.Lit) Press(Bars[static_cast<std::size_t>(bar)]);
        EXPECT_EQ(Texts(), digit.Bin);
        Form1->RadioButton2->UserClick();
        EXPECT_EQ(Texts(), digit.Oct);
        Form1->RadioButton3->UserClick();
        EXPECT_EQ(Texts(), digit.Dec);
        Form1->RadioButton4->UserClick();
        EXPECT_EQ(Texts(), digit.Hex);
        // Back to binary, as the next digit's first comparison expects.
        Form1->RadioButton1->UserClick();
        EXPECT_EQ(Texts(), digit.Bin);
        for (int bar : digit.Lit) Press(Bars[static_cast<std::size_t>(bar)]);  // dark again
    }
}

TEST_F(Converter, APressInAGapChangesNothing)
{
    Form1->lblNormal->SetCaption("kept");
    // Points of the form's client area that lie on no bar; they depend on the layout, so a bar
    // moved or resized may come to cover one.
    for (TPoint gap : {TPoint{76, 30}, TPoint{100, 44}, TPoint{100, 80}, TPoint{10, 10}, TPoint{20, 250}}) {
        Form1->DeliverMouseDown(TMouseButton::mbLeft, 0, gap.X, gap.Y);
        EXPECT_EQ(Colors(), std::vector<TColor>(7, clWhite)) << gap.X << "," << gap.Y;
    }
    EXPECT_EQ(Form1->lblNormal->Caption(), "kept");
}

TEST_F(Converter, CheckingAnotherBaseRewritesBothLabelsAndLeavesTheBars)
{
    Press(Form1->Shape3);
    // The binary option is checked at the start, and clicking a checked option refreshes nothing,
    // so it comes last, when the click is a real change. Bit 2 alone is 4, its complement 251, or
    // fb and 373.
    const struct {
        TRadioButton* Option;
        const char *Cathode, *Anode;
    } kBases[] = {{Form1->RadioButton4, "04", "fb"},
                  {Form1->RadioButton2, "4", "373"},
                  {Form1->RadioButton3, "4", "251"},
                  {Form1->RadioButton1, "00000100", "11111011"}};
    for (const auto& b : kBases) {
        b.Option->UserClick();
        EXPECT_EQ(Texts(), std::make_pair(std::string(b.Cathode), std::string(b.Anode))) << b.Option->Caption();
        for (TRadioButton* option :
             {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4}) {
            EXPECT_EQ(option->Checked(), option == b.Option);
            EXPECT_EQ(option->TabStop(), option == b.Option);
        }
    }
    // A change of base reads the bars and must not repaint them.
    std::vector<TColor> expected(7, clWhite);
    expected[2] = clRed;
    EXPECT_EQ(Colors(), expected);
}

TEST_F(Converter, ClickingTheCheckedOptionRunsNoRefresh)
{
    Form1->lblNormal->SetCaption("kept");
    Form1->RadioButton1->UserClick();
    EXPECT_EQ(Form1->lblNormal->Caption(), "kept");
}

TEST_F(Converter, WithNoOptionCheckedThePressTogglesButTheLabelsKeepTheirTexts)
{
    // With no option checked there is no base to write in, so the labels keep the texts of the
    // activation although the bar turns red.
    Form1->RadioButton1->SetChecked(false);
    Press(Form1->Shape1);
    EXPECT_EQ(Form1->Shape1->Brush().Color(), clRed);
    EXPECT_EQ(Texts(), std::make_pair(std::string("00000000"), std::string("11111111")));
}

TEST_F(Converter, AThirdColourIsOffTurnsWhiteOnAPressAndRedOnTheNext)
{
    // The second colour differs from clRed by one in a single component, so only an exact
    // comparison takes it for off.
    for (TColor third : {clBlack, TColor{0x0000FE}}) {
        Form1->Shape2->Brush().SetColor(third);
        Form1->RadioButton3->UserClick();  // refresh in DEC
        EXPECT_EQ(Form1->lblNormal->Caption(), "0") << third;
        // Only a white bar turns red; one of another colour turns white first, so the value stays
        // 0 until the second press lights bit 1.
        Press(Form1->Shape2);
        EXPECT_EQ(Form1->Shape2->Brush().Color(), clWhite);
        EXPECT_EQ(Texts(), std::make_pair(std::string("0"), std::string("255")));
        Press(Form1->Shape2);
        EXPECT_EQ(Form1->Shape2->Brush().Color(), clRed);
        EXPECT_EQ(Texts(), std::make_pair(std::string("2"), std::string("253")));
        // Restores binary and a white bar; otherwise the next round's click on the decimal option
        // would find it checked already and refresh nothing.
        Form1->RadioButton1->UserClick();
        Press(Form1->Shape2);
    }
}

TEST_F(Converter, ArrowKeysMoveThroughTheOptionsCheckingEachAndTabStaysOnTheCheckedOne)
{
    Form1->Show();
    Form1->FirstFocusControl()->SetFocus();
    EXPECT_EQ(Form1->ActiveControl(), Form1->RadioButton1);
    // Right and Down go forward, Left and Up back, and both ends wrap: from the fourth option to
    // the first and back again. The bars stay dark, so the text shows only the padding of the base
    // just checked.
    const struct {
        TDialogKey Key;
        TRadioButton* Lands;
        const char* Cathode;
    } kSteps[] = {{TDialogKey::Right, Form1->RadioButton2, "0"}, {TDialogKey::Down, Form1->RadioButton3, "0"},
                  {TDialogKey::Right, Form1->RadioButton4, "00"}, {TDialogKey::Right, Form1->RadioButton1, "00000000"},
                  {TDialogKey::Left, Form1->RadioButton4, "00"},   {TDialogKey::Up, Form1->RadioButton3, "0"}};
    for (const auto& step : kSteps) {
        EXPECT_TRUE(Form1->DialogKey(step.Key, 0));
        EXPECT_EQ(Form1->ActiveControl(), step.Lands);
        EXPECT_TRUE(step.Lands->Checked());
        EXPECT_EQ(Form1->lblNormal->Caption(), step.Cathode);
    }
    // The last arrow left the third option checked, so Tab in either direction comes round to it.
    for (TShiftState shift : {TShiftState{0}, TShiftState{ssShift}}) {
        EXPECT_TRUE(Form1->DialogKey(TDialogKey::Tab, shift));
        EXPECT_EQ(Form1->ActiveControl(), Form1->RadioButton3) << "the only tab stop";
    }
}

TEST_F(Converter, AnErrorInAHandlerIsReportedOnceAndTheNextEventWorks)
{
    App.Widgets.ErrorBoxes.clear();
    struct Case {
        const char* Name;
        std::function<void()> Raise;
        std::vector<ErrorBox> Boxes;
    };
    // An Exception shows its message, EAbort ends the handler silently, and a thrown value of
    // another type gives a box with no text.
    const Case kCases[] = {
        {"Exception", [] { throw Exception("Sin memoria para el texto"); }, {{"Sin memoria para el texto", "Dravolin"}}},
        {"EAbort", [] { throw EAbort(); }, {}},
        {"anything else", [] { throw 42; }, {{"", "Dravolin"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        App.Widgets.ErrorBoxes.clear();
        App.Widgets.CaptureReleases = 0;
        // The cathode label is written first, so this failure falls between the two labels.
        App.Widgets.FailOn = "11111110";  // the anode text of Shape1 alone
        App.Widgets.Raise = c.Raise;
        Press(Form1->Shape1);
        EXPECT_EQ(App.Widgets.ErrorBoxes, c.Boxes);
        // The mouse capture taken by the press has to be let go once even when the handler throws.
        EXPECT_EQ(App.Widgets.CaptureReleases, 1);
        // Nothing is rolled back: the bar is lit and the first label written.
        EXPECT_EQ(Form1->Shape1->Brush().Color(), clRed);
        EXPECT_EQ(Form1->lblNormal->Caption(), "00000001");
        // With the failure switched off, the next press refreshes from both lit bars: 1 + 2 = 3,
        // and 255 - 3 = 252.
        App.Widgets.FailOn.clear();
        Press(Form1->Shape2);
        EXPECT_EQ(Texts(), std::make_pair(std::string("00000011"), std::string("11111100")));
        // Both bars go dark again, so the next case's press lights Shape1 alone and meets the same
        // failing text.
        Press(Form1->Shape1);
        Press(Form1->Shape2);
    }
}

TEST_F(Converter, AScreenReadersPressTogglesLikeTheMouseAndEachBarReportsWhetherItIsRed)
{
    const auto checked = [&] {
        std::vector<bool> states;
        for (TShape* bar : Bars) states.push_back(bar->AccessibleChecked());
        return states;
    };
    EXPECT_EQ(checked(), std::vector<bool>(7, false));
    Form1->SetVisible(false);
    Bars[6]->AccessiblePress();
    EXPECT_EQ(Colors()[6], clWhite) << "nothing is pressed on a window not shown";
    Form1->SetVisible(true);
    Bars[6]->AccessiblePress();
    Press(Bars[0]);
    // Bits 6 and 0 make 64 + 1 = 65, the complement 190: both kinds of press end in the same
    // refresh.
    EXPECT_EQ(Texts(), std::make_pair(std::string("01000001"), std::string("10111110")));
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, false, false, false, true}));
    Bars[0]->AccessiblePress();
    EXPECT_EQ(Bars[0]->Brush().Color(), clWhite);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false, false, false, false, true}));
    // A third colour is off, as for the codes.
    Bars[1]->Brush().SetColor(TColor{0x0000FE});
    // Pressing the option makes the labels take in the new colour: bit 6 alone is 40 in
    // hexadecimal, where a lit Shape2 would have made it 42.
    Form1->RadioButton4->AccessiblePress();
    EXPECT_EQ(Texts(), std::make_pair(std::string("40"), std::string("bf")));
    EXPECT_FALSE(Bars[1]->AccessibleChecked());
}

}  // namespace
