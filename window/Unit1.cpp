/*
 * Turns presses on seven bars into a pair of code texts. Each mouse handler hands its own bar to
 * ToggleSegment, which recolours it and then calls RefreshCodes; the option clicks and the form's
 * activation call RefreshCodes directly. The form keeps no copy of the pattern or the base: brush
 * colours and the checked option are the state, read afresh at each refresh.
 */
#include "Unit1.h"

#include "Published.h"
#include "SegmentCode.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

const TClassInfo& TForm1::StaticClass()
{
    // Built once, at the first call, and alive until the program ends, so the returned reference
    // stays valid. The strings are separate from the member names: the compiler does not notice
    // when a rename changes only one of the two.
    static const TClassInfo info{
        .Name = "TForm1",
        .Parent = &TForm::StaticClass(),
        .Fields = {PublishedField("Shape1", &TForm1::Shape1), PublishedField("Shape2", &TForm1::Shape2),
                   PublishedField("Shape3", &TForm1::Shape3), PublishedField("Shape4", &TForm1::Shape4),
                   PublishedField("Shape5", &TForm1::Shape5), PublishedField("Shape6", &TForm1::Shape6),
                   PublishedField("Shape7", &TForm1::Shape7),
                   PublishedField("RadioButton1", &TForm1::RadioButton1),
                   PublishedField("RadioButton2", &TForm1::RadioButton2),
                   PublishedField("RadioButton3", &TForm1::RadioButton3),
                   PublishedField("RadioButton4", &TForm1::RadioButton4),
                   PublishedField("Panel1", &TForm1::Panel1), PublishedField("Label1", &TForm1::Label1),
                   PublishedField("lblNormal", &TForm1::lblNormal), PublishedField("Panel2", &TForm1::Panel2),
                   PublishedField("Label5", &TForm1::Label5), PublishedField("lblNegado", &TForm1::lblNegado)},
        .Methods = {PublishedMethod("Shape1MouseDown", &TForm1::Shape1MouseDown),
                    PublishedMethod("Shape2MouseDown", &TForm1::Shape2MouseDown),
                    PublishedMethod("Shape3MouseDown", &TForm1::Shape3MouseDown),
                    PublishedMethod("Shape4MouseDown", &TForm1::Shape4MouseDown),
                    PublishedMethod("Shape5MouseDown", &TForm1::Shape5MouseDown),
                    PublishedMethod("Shape6MouseDown", &TForm1::Shape6MouseDown),
                    PublishedMethod("Shape7MouseDown", &TForm1::Shape7MouseDown),
                    PublishedMethod("RadioButton1Click", &TForm1::RadioButton1Click),
                    PublishedMethod("RadioButton2Click", &TForm1::RadioButton2Click),
                    PublishedMethod("RadioButton3Click", &TForm1::RadioButton3Click),
                    PublishedMethod("RadioButton4Click", &TForm1::RadioButton4Click),
                    PublishedMethod("FormActivate", &TForm1::FormActivate)}};
    return info;
}

// A press turns a white bar red and any other colour white: a bar of a
// third colour becomes white first and lights only on the next press.
void TForm1::ToggleSegment(TShape* bar)
{
    bar->Brush().SetColor(bar->Brush().Color() == clWhite ? clRed : clWhite);
    // Has to follow the recolouring, because RefreshCodes reads the brushes; called first, it
    // would show the codes of the previous pattern.
    RefreshCodes();
}

// Sender and the mouse button are ignored: the handler toggles the bar named in its body,
// whichever control the event is bound to.
void TForm1::Shape1MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape1); }
void TForm1::Shape2MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape2); }
void TForm1::Shape3MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape3); }
void TForm1::Shape4MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape4); }
void TForm1::Shape5MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape5); }
void TForm1::Shape6MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape6); }
void TForm1::Shape7MouseDown(TObject*, TMouseButton, TShiftState, int, int) { ToggleSegment(Shape7); }

// The four option handlers can be identical because RefreshCodes asks the options which one is
// checked, not which one was clicked.
void TForm1::RadioButton1Click(TObject*) { RefreshCodes(); }
void TForm1::RadioButton2Click(TObject*) { RefreshCodes(); }
void TForm1::RadioButton3Click(TObject*) { RefreshCodes(); }
void TForm1::RadioButton4Click(TObject*) { RefreshCodes(); }

void TForm1::FormActivate(TObject*) { RefreshCodes(); }

// Reads everything back from the controls: the bars are the segments a..g,
// the checked option is the base, and the two labels take the texts.
void TForm1::RefreshCodes()
{
    // Position decides the segment: lit[0] comes from Shape1 and lit[6] from Shape7, so reordering
    // this list changes the codes while the drawing looks the same.
    const std::array<TShape*, 7> bars{Shape1, Shape2, Shape3, Shape4, Shape5, Shape6, Shape7};
    std::array<bool, 7> lit{};
    for (std::size_t i = 0; i < bars.size(); ++i)
        lit[i] = IsSegmentLit(static_cast<std::uint32_t>(bars[i]->Brush().Color()));
    const SegmentCode code = EncodeSegments(lit);

    // Has no initial value; each branch below either sets it or returns, so FormatCodes never gets
    // an unset base. A further option needs its own branch here.
    CodeBase base;
    if (RadioButton1->Checked())
        base = CodeBase::BIN;
    else if (RadioButton2->Checked())
        base = CodeBase::OCT;
    else if (RadioButton3->Checked())
        base = CodeBase::DEC;
    else if (RadioButton4->Checked())
        base = CodeBase::HEX;
    else
        return;  // no base chosen: both labels keep their texts

    const CodeTexts texts = FormatCodes(code, base);
    // Both texts come from one FormatCodes call, so the two labels show the same pattern in the
    // same base.
    lblNormal->SetCaption(texts.Cathode);
    lblNegado->SetCaption(texts.Anode);
}
