// The window as its definition builds it.

#include <gtest/gtest.h>

#include "FakeWidgetset.h"
#include "Unit1.h"

namespace {

// Builds the form in a headless application and compares what comes out with values written out by
// hand: properties, control tree, event bindings, accessible names and scaled sizes. The fixture's
// tests reach the result through the globals Application and Form1, which are filled before each
// test body runs. Since GoogleTest makes a new fixture object per test, a body may press a bar or
// free a control without upsetting the next one. The scaling test at the end stands outside the
// fixture, because it needs a separate application for each resolution.
class Construction : public ::testing::Test {
protected:
    // GoogleTest calls this after the fixture's members are constructed, so App already exists
    // when the form is created.
    void SetUp() override { Application->CreateForm(Form1); }
    HeadlessApplication App;
};

TEST_F(Construction, TheFormHasItsStoredPropertiesAndDefaults)
{
    EXPECT_EQ(Form1->Name(), "Form1");
    EXPECT_EQ(Form1->Owner(), Application);
    // SetUp creates this one form and does nothing more, so the form has to become the main form
    // through CreateForm alone.
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form1->Left(), 243);
    EXPECT_EQ(Form1->Top(), 458);
    EXPECT_EQ(Form1->ClientWidth(), 211);
    EXPECT_EQ(Form1->ClientHeight(), 320);
    EXPECT_EQ(Form1->Caption(), "Dravolin");
    EXPECT_EQ(Form1->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(Form1->Color(), clBtnFace);
    const TFont& font = Form1->Font();
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Style(), 0);
    EXPECT_EQ(Form1->PixelsPerInch, 96);
    EXPECT_EQ(Form1->BorderIcons(), biSystemMenu | biMinimize | biMaximize);  // what the title bar offers
    EXPECT_FALSE(Form1->Visible());  // until the application shows it
    EXPECT_EQ(Form1->ActiveControl(), nullptr);
    EXPECT_TRUE(Form1->OnActivate);
}

// One expected control. Parent is compared by name, so a label can be placed in a panel without a
// pointer to that panel, and Bounds is relative to that parent.
struct Row {
    TControl* Control;
    const char* Name;
    const char* Class;
    const char* Parent;
    TRect Bounds;
    const char* Caption;
    int TabOrder;  // -1: a graphic control
};

TEST_F(Construction, EachControlHasItsClassParentPlaceCaptionAndTabOrder)
{
    // Bounds takes left, top, width and height. Label widths are 6 pixels per UTF-8 byte, not per
    // letter: "Cátodo Común" has 12 letters, but á and ú take two bytes each, which gives 14 and a
    // width of 84. Rows must stay in creation order, as the loop compares them with Components()
    // by index.
    const Row kRows[] = {
        {Form1->Shape1, "Shape1", "TShape", "Form1", Bounds(80, 24, 49, 17), "", -1},
        {Form1->Shape2, "Shape2", "TShape", "Form1", Bounds(136, 48, 17, 49), "", -1},
        {Form1->Shape3, "Shape3", "TShape", "Form1", Bounds(136, 128, 17, 49), "", -1},
        {Form1->Shape4, "Shape4", "TShape", "Form1", Bounds(80, 184, 49, 17), "", -1},
        {Form1->Shape5, "Shape5", "TShape", "Form1", Bounds(56, 128, 17, 49), "", -1},
        {Form1->Shape6, "Shape6", "TShape", "Form1", Bounds(56, 48, 17, 49), "", -1},
        {Form1->Shape7, "Shape7", "TShape", "Form1", Bounds(80, 104, 49, 17), "", -1},
        {Form1->RadioButton1, "RadioButton1", "TRadioButton", "Form1", Bounds(8, 216, 41, 17), "BIN", 0},
        {Form1->RadioButton2, "RadioButton2", "TRadioButton", "Form1", Bounds(56, 216, 41, 17), "OCT", 1},
        {Form1->RadioButton3, "RadioButton3", "TRadioButton", "Form1", Bounds(104, 216, 41, 17), "DEC", 2},
        {Form1->RadioButton4, "RadioButton4", "TRadioButton", "Form1", Bounds(152, 216, 41, 17), "HEX", 3},
        {Form1->Panel1, "Panel1", "TPanel", "Form1", Bounds(8, 240, 193, 33), "", 4},
        {Form1->Label1, "Label1", "TLabel", "Panel1", Bounds(8, 10, 6 * 14, 13), "Cátodo Común", -1},
        {Form1->lblNormal, "lblNormal", "TLabel", "Panel1", Bounds(88, 10, 6 * 5, 13), "valor", -1},
        {Form1->Panel2, "Panel2", "TPanel", "Form1", Bounds(8, 280, 193, 33), "", 5},
        {Form1->Label5, "Label5", "TLabel", "Panel2", Bounds(8, 10, 6 * 13, 13), "Ánodo Común", -1},
        {Form1->lblNegado, "lblNegado", "TLabel", "Panel2", Bounds(88, 10, 6 * 6, 13), "Label2", -1},
    };
    // The definition's order is the order of creation.
    ASSERT_EQ(Form1->Components().size(), std::size(kRows));
    // The size check above ends the test on a mismatch, so indexing Components() with a row number
    // stays in range here.
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.Name);
        TControl* control = row.Control;
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Form1->Components()[i], control);
        EXPECT_EQ(control->Name(), row.Name);
        EXPECT_EQ(control->ClassName(), row.Class);
        // The form owns the labels too, although their parent is a panel: ownership and parentage
        // are separate relations.
        EXPECT_EQ(control->Owner(), Form1);
        EXPECT_EQ(control->Parent()->Name(), row.Parent);
        // Labels fit their captions (here in the headless widgetset's 6 by 13 font).
        EXPECT_EQ(control->BoundsRect(), row.Bounds);
        EXPECT_EQ(control->Caption(), row.Caption);
        EXPECT_TRUE(control->Visible());
        EXPECT_TRUE(control->Enabled());
        // TabOrder is read through TWinControl, so the cast decides which check applies. A control
        // that fails the cast must have -1 in its row, which catches a row whose class and tab
        // order disagree.
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            EXPECT_EQ(windowed->TabOrder(), row.TabOrder);
        else
            EXPECT_EQ(row.TabOrder, -1);
    }
}

TEST_F(Construction, ControlsHaveTheDefaultsTheDefinitionLeavesOut)
{
    for (TShape* bar : {Form1->Shape1, Form1->Shape2, Form1->Shape3, Form1->Shape4, Form1->Shape5, Form1->Shape6,
                        Form1->Shape7}) {
        SCOPED_TRACE(bar->Name());
        EXPECT_EQ(bar->Pen().Color(), clBlack);
        EXPECT_EQ(bar->Pen().Width(), 1);
        EXPECT_EQ(bar->Pen().Style(), TPenStyle::psSolid);
        EXPECT_EQ(bar->Brush().Color(), clWhite);
        EXPECT_EQ(bar->Brush().Style(), TBrushStyle::bsSolid);
    }
    for (TRadioButton* option : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4}) {
        SCOPED_TRACE(option->Name());
        // Only the checked option is expected to be a tab stop, so Checked and TabStop are
        // compared with the same flag.
        const bool first = option == Form1->RadioButton1;
        EXPECT_EQ(option->Checked(), first);
        EXPECT_EQ(option->TabStop(), first);
        EXPECT_TRUE(option->ParentColor());
        EXPECT_TRUE(option->ParentFont());
        EXPECT_EQ(option->Color(), clBtnFace);
    }
    for (TPanel* panel : {Form1->Panel1, Form1->Panel2}) {
        SCOPED_TRACE(panel->Name());
        // Kept as the definition says, unlike the class's defaults.
        EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvNone);
        EXPECT_FALSE(panel->Ctl3D());
        EXPECT_FALSE(panel->ParentCtl3D());
        EXPECT_EQ(panel->BorderStyle(), TBorderStyle::bsSingle);
        // The colour on the next line equals the form's own, so only this flag shows that the
        // panel holds it itself instead of following its parent.
        EXPECT_FALSE(panel->ParentColor());
        EXPECT_EQ(panel->Color(), clBtnFace);
        EXPECT_FALSE(panel->TabStop());
        EXPECT_TRUE(panel->ParentFont());
        // The panels are 193 by 33, and one pixel of border on each side leaves 191 by 31.
        EXPECT_EQ(panel->ClientRect(), (TRect{0, 0, 191, 31}));  // inside the one-pixel border
    }
    for (TLabel* label : {Form1->Label1, Form1->lblNormal, Form1->Label5, Form1->lblNegado}) {
        SCOPED_TRACE(label->Name());
        EXPECT_TRUE(label->AutoSize());
        EXPECT_FALSE(label->Transparent());
        EXPECT_TRUE(label->ParentColor());
        EXPECT_TRUE(label->ParentFont());
        EXPECT_EQ(label->Font(), Form1->Font());
    }
}

TEST_F(Construction, ExactlyTheTwelveEventsAreBoundAndNoHandlerRan)
{
    // These two captions must be read before any event is fired below, since a handler replaces
    // the text: lblNormal changes from "valor" to a code.
    EXPECT_EQ(Form1->lblNormal->Caption(), "valor");
    EXPECT_EQ(Form1->lblNegado->Caption(), "Label2");
    for (TComponent* component : Form1->Components()) {
        auto* control = static_cast<TControl*>(component);
        const std::string& cls = control->ClassName();
        SCOPED_TRACE(control->Name());
        // Comparing the two booleans checks both directions: a shape without the handler fails,
        // and so does any other control that has one. Seven shapes and four options make eleven
        // events; the twelfth is the form's OnActivate, tested with its properties.
        EXPECT_EQ(static_cast<bool>(control->OnMouseDown), cls == "TShape");
        EXPECT_EQ(static_cast<bool>(control->OnClick), cls == "TRadioButton");
    }
    // Each bar's handler acts on that bar, each option's on the base.
    Form1->Shape6->OnMouseDown(Form1->Shape6, TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(Form1->Shape6->Brush().Color(), clRed);
    // Shape6 is the sixth bar, so it sets bit 5, the sixth digit from the right. The text is
    // binary because RadioButton1 starts out checked.
    EXPECT_EQ(Form1->lblNormal->Caption(), "00100000");
    Form1->RadioButton1->SetChecked(false);
    // The lit bar is unchanged and only the base moves: binary 00100000 is 32, which is 20 in
    // hexadecimal.
    Form1->RadioButton4->SetChecked(true);  // fires RadioButton4Click
    EXPECT_EQ(Form1->lblNormal->Caption(), "20");
}

TEST_F(Construction, TheDefinitionNamesTheBarsAsTogglesAndThePanelsByTheirCaptionLabels)
{
    const std::array<TShape*, 7> bars{Form1->Shape1, Form1->Shape2, Form1->Shape3, Form1->Shape4,
                                      Form1->Shape5, Form1->Shape6, Form1->Shape7};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The letter follows the array order, so index 5, Shape6, is "Segmento f". The cast is
        // needed because 'a' + i is a std::size_t, which cannot be appended to a string with +.
        EXPECT_EQ(bars[i]->AccessibleName(), std::string("Segmento ") + static_cast<char>('a' + i));
        EXPECT_EQ(bars[i]->AccessibleRole(), TAccessibleRole::arToggleButton);
    }
    EXPECT_EQ(Form1->AccessibleName(), "Dravolin");
    EXPECT_EQ(Form1->Label1->FocusControl(), Form1->Panel1);
    EXPECT_EQ(Form1->Label5->FocusControl(), Form1->Panel2);
    // The panel's own caption is empty, so this name has to come from the label whose FocusControl
    // is the panel.
    EXPECT_EQ(Form1->Panel1->AccessibleName(), "Cátodo Común");
    EXPECT_EQ(Form1->Panel2->AccessibleName(), "Ánodo Común");
    EXPECT_EQ(Form1->lblNormal->FocusControl(), nullptr);
    EXPECT_EQ(Form1->RadioButton3->AccessibleName(), "DEC");
}

// A destroyed control's field is cleared, whatever destroyed it: the control
// itself, or its parent taking its children along.
TEST_F(Construction, DestroyingAControlClearsItsFieldAndNoOther)
{
    // Leaves 16 of the 17 components; the neighbouring options must keep their fields.
    Free(Form1->RadioButton2);
    EXPECT_EQ(Form1->RadioButton2, nullptr);
    EXPECT_EQ(Form1->Components().size(), 16u);
    EXPECT_NE(Form1->RadioButton1, nullptr);
    EXPECT_NE(Form1->RadioButton3, nullptr);

    // Takes Label1 and lblNormal with it, so three components go and 16 becomes 13.
    Free(Form1->Panel1);
    EXPECT_EQ(Form1->Panel1, nullptr);
    EXPECT_EQ(Form1->Label1, nullptr);
    EXPECT_EQ(Form1->lblNormal, nullptr);
    // Label5 sits in the other panel and must still be usable. The escapes spell "Ánodo Común" in
    // UTF-8 bytes.
    EXPECT_EQ(Form1->Label5->Caption(), "\xC3\x81nodo Com\xC3\xBAn");
    EXPECT_EQ(Form1->Components().size(), 13u);
}

}  // namespace

// On a screen with other pixels per inch the window is built at the
// screen's: font, client size, places and sizes in proportion, the labels
// at their text's own size in the scaled font, the window's place as designed.
TEST(ScaledConstruction, TheWindowGrowsInProportionToTheScreensPixelsPerInch)
{
    // Places and sizes are scaled by PixelsPerInch / 96 and rounded, halves away from zero: at 144
    // the width 211 gives 316.5, so 317, and the font height -16.5 gives -17. Label sizes follow
    // the rounded font height instead: at 120, 84 * 14 / 11 is about 107, where plain scaling
    // would give 105.
    const struct {
        int PixelsPerInch, FontHeight, ClientWidth, ClientHeight;
        TRect Shape1, Shape3, RadioButton4, Panel2, Label1, LblNegado;
    } kScreens[] = {
        {96, -11, 211, 320, Bounds(80, 24, 49, 17), Bounds(136, 128, 17, 49), Bounds(152, 216, 41, 17),
         Bounds(8, 280, 193, 33), Bounds(8, 10, 84, 13), Bounds(88, 10, 36, 13)},
        {120, -14, 264, 400, Bounds(100, 30, 61, 21), Bounds(170, 160, 21, 61), Bounds(190, 270, 51, 21),
         Bounds(10, 350, 241, 41), Bounds(10, 13, 107, 17), Bounds(110, 13, 46, 17)},
        {144, -17, 317, 480, Bounds(120, 36, 74, 26), Bounds(204, 192, 26, 74), Bounds(228, 324, 62, 26),
         Bounds(12, 420, 290, 50), Bounds(12, 15, 130, 20), Bounds(132, 15, 56, 20)},
        {192, -22, 422, 640, Bounds(160, 48, 98, 34), Bounds(272, 256, 34, 98), Bounds(304, 432, 82, 34),
         Bounds(16, 560, 386, 66), Bounds(16, 20, 168, 26), Bounds(176, 20, 72, 26)},
    };
    for (const auto& screen : kScreens) {
        SCOPED_TRACE(screen.PixelsPerInch);
        HeadlessApplication app;
        // Has to come before CreateForm, which builds the form at the resolution it finds. The
        // application is local to the loop body, so each pass starts with a new one.
        app.Widgets.PixelsPerInch = screen.PixelsPerInch;
        Application->CreateForm(Form1);
        EXPECT_EQ(Form1->PixelsPerInch, screen.PixelsPerInch);
        EXPECT_EQ(Form1->Font().Height(), screen.FontHeight);
        EXPECT_EQ(Form1->ClientWidth(), screen.ClientWidth);
        EXPECT_EQ(Form1->ClientHeight(), screen.ClientHeight);
        // Not scaled: in proportion, 243 would become 304 at 120 pixels per inch.
        EXPECT_EQ(Form1->Left(), 243);
        EXPECT_EQ(Form1->Top(), 458);
        EXPECT_EQ(Form1->Shape1->BoundsRect(), screen.Shape1);
        EXPECT_EQ(Form1->Shape3->BoundsRect(), screen.Shape3);
        EXPECT_EQ(Form1->RadioButton4->BoundsRect(), screen.RadioButton4);
        EXPECT_EQ(Form1->Panel2->BoundsRect(), screen.Panel2);
        EXPECT_EQ(Form1->Label1->BoundsRect(), screen.Label1);        // "Cátodo Común", 14 bytes to the fake
        EXPECT_EQ(Form1->lblNegado->BoundsRect(), screen.LblNegado);  // "Label2"
        EXPECT_EQ(Form1->Shape1->Pen().Width(), 1) << "the outline stays one device pixel";
    }
}
