// A storm of random user events through the library's own entry points,
// the way the widgetset delivers them, each followed by a comparison with
// the model of the converter's rules, with failures of the library injected
// at random.
//
// The seed is printed; DRAVOLIN_STORM_SEED=N replays a storm.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "ConverterModel.h"
#include "FakeWidgetset.h"
#include "Unit1.h"

namespace {

using namespace storm;

constexpr int kEvents = 100'000;

// What the library can fail with inside a handler, and the box each gives.
struct Failure {
    int Kind;  // 0: an Exception, 1: EAbort, 2: not an Exception at all
    void Raise() const
    {
        if (Kind == 0) throw Exception("Out of system resources");
        if (Kind == 1) throw EAbort();
        throw 42;
    }
    Model::Failure Expected() const { return {Kind == 1, Kind == 0 ? "Out of system resources" : ""}; }
};

class Storm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->CreateForm(Form1);
        Options = {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4};
        Bars = {Form1->Shape1, Form1->Shape2, Form1->Shape3, Form1->Shape4,
                Form1->Shape5, Form1->Shape6, Form1->Shape7};
        // Every handler ends in one refresh: count the handlers as they run.
        for (TShape* bar : Bars)
            bar->OnMouseDown = [this, handler = bar->OnMouseDown](TObject* s, TMouseButton b, TShiftState sh,
                                                                  int x, int y) {
                ++Refreshes;
                handler(s, b, sh, x, y);
            };
        for (TRadioButton* option : Options)
            option->OnClick = [this, handler = option->OnClick](TObject* s) {
                ++Refreshes;
                handler(s);
            };
        Form1->OnActivate = [this, handler = Form1->OnActivate](TObject* s) {
            ++Refreshes;
            handler(s);
        };
        Form1->Show();
    }

    // The native window took the focus by itself and says so.
    void NativeFocus(TWinControl* control)
    {
        App.Widgets.Focused = control;
        control->FocusGained();
    }

    // The differences between the window and the model, empty when none.
    std::string Differences(const Model& model) const
    {
        std::ostringstream out;
        for (int i = 0; i < 7; ++i)
            if (Bars[i]->Brush().Color() != (model.Lit[i] ? clRed : clWhite)) out << " Shape" << i + 1;
        for (int i = 0; i < 4; ++i) {
            if (Options[i]->Checked() != (i == model.Checked)) out << " RadioButton" << i + 1 << ".Checked";
            if (Options[i]->TabStop() != (i == model.Checked)) out << " RadioButton" << i + 1 << ".TabStop";
        }
        if (Form1->Panel1->TabStop() || Form1->Panel2->TabStop()) out << " a panel is a tab stop";
        if (Form1->ActiveControl() != Options[model.Focus] || App.Widgets.Focused != Options[model.Focus])
            out << " focus (expected RadioButton" << model.Focus + 1 << ")";
        if (Form1->lblNormal->Caption() != model.Cathode)
            out << " lblNormal '" << Form1->lblNormal->Caption() << "' not '" << model.Cathode << "'";
        if (Form1->lblNegado->Caption() != model.Anode)
            out << " lblNegado '" << Form1->lblNegado->Caption() << "' not '" << model.Anode << "'";
        if (Refreshes != model.Refreshes) out << " refreshes " << Refreshes << " not " << model.Refreshes;
        // An event shows one box at the most, so the newest is the one to check.
        const auto& boxes = App.Widgets.ErrorBoxes;
        if (boxes.size() != model.Boxes.size())
            out << " error boxes " << boxes.size() << " not " << model.Boxes.size();
        else if (!boxes.empty() && boxes.back() != ErrorBox{model.Boxes.back(), "Dravolin"})
            out << " error box '" << boxes.back().Text << "' not '" << model.Boxes.back() << "'";
        return out.str();
    }

    HeadlessApplication App;
    std::array<TRadioButton*, 4> Options{};
    std::array<TShape*, 7> Bars{};
    int Refreshes = 0;
};

TEST_F(Storm, RandomEventsFollowTheRulesOfTheConverter)
{
    const unsigned seed = Seed();
    std::cout << "storm of " << kEvents << " events, seed " << seed << "\n";
    std::mt19937 random(seed);
    const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Model model;
    ASSERT_EQ(Differences(model), "") << "before the storm";

    const TMouseButton kButtons[] = {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle};
    const TShiftState kButtonFlags[] = {ssLeft, ssRight, ssMiddle};
    for (int event = 0; event < kEvents; ++event) {
        std::ostringstream what;
        const int kind = roll(100);
        if (kind < 45) {  // a press, or a double click, anywhere in the client area
            const int x = roll(kClientWidth), y = roll(kClientHeight), b = roll(3);
            const bool twice = roll(5) == 0;
            TShiftState shift = static_cast<TShiftState>(roll(8)) | kButtonFlags[b];  // Shift, Alt, Ctrl
            what << (twice ? "double click " : "press ") << b << " shift " << int(shift) << " at " << x << "," << y;
            const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                             [&](const Box& box) { return box.Contains(x, y); });
            const auto panel = std::find_if(std::begin(kPanels), std::end(kPanels),
                                            [&](const Box& box) { return box.Contains(x, y); });
            const bool releasedOver = roll(4) != 0;
            for (int press = 0; press < (twice ? 2 : 1); ++press) {
                if (press == 1) shift |= ssDouble;
                // As the widgetset delivers it: the option's own window takes
                // the focus and, for a left button released over it, clicks.
                if (option != std::end(kOptions)) {
                    const int i = static_cast<int>(option - std::begin(kOptions));
                    NativeFocus(Options[i]);
                    if (b == 0 && releasedOver) Options[i]->UserClick();
                } else if (panel != std::end(kPanels)) {
                    TPanel* target = panel == std::begin(kPanels) ? Form1->Panel1 : Form1->Panel2;
                    target->DeliverMouseDown(kButtons[b], shift, x - panel->Left, y - panel->Top);
                } else {
                    Form1->DeliverMouseDown(kButtons[b], shift, x, y);
                }
                model.PressAt(x, y, b == 0, releasedOver);
            }
            if (option != std::end(kOptions)) what << (releasedOver ? " released over" : " released away");
        } else if (kind < 75) {  // Tab, Shift+Tab, Ctrl+Tab, an arrow key
            const int key = roll(7);
            what << "key " << key;
            if (key < 3) {
                const TShiftState shift = key == 0 ? 0 : key == 1 ? ssShift : ssCtrl;
                Form1->DialogKey(TDialogKey::Tab, shift);
                if (shift != ssCtrl) model.Tab();
            } else {
                const TDialogKey arrows[] = {TDialogKey::Left, TDialogKey::Right, TDialogKey::Up, TDialogKey::Down};
                Form1->DialogKey(arrows[key - 3], 0);
                model.Arrow(key == 4 || key == 6);
            }
        } else if (kind < 88) {
            // Activation: the window shown, or back from another application
            // or from being minimised; the focused option gets the focus again.
            what << "activation";
            Form1->WindowActivated();
            model.Activate();
            NativeFocus(Options[model.Focus]);
        } else {  // the library will fail at its next measuring or focus move
            const Failure failure{roll(3)};
            const bool measuring = roll(2) == 0;
            what << "failure " << failure.Kind << (measuring ? " at the next measuring" : " at the next focus move");
            (measuring ? App.Widgets.RaiseOnNextMeasure : App.Widgets.RaiseOnNextFocus) = [failure] {
                failure.Raise();
            };
            (measuring ? model.MeasureFails : model.FocusFails) = failure.Expected();
        }
        const std::string differences = Differences(model);
        ASSERT_EQ(differences, "") << "event " << event << " (" << what.str() << "), seed " << seed;
    }
    std::cout << "refreshes " << model.Refreshes << ", error boxes " << model.Boxes.size() << "\n";
}

}  // namespace
