/*
 * Declares a form whose controls double as its data: handlers change or react to them, and the
 * private methods work out the label texts from them. The control fields start null and are used
 * without a null check, so they must be set before a handler runs.
 */
#pragma once
// The converter's window: seven bars, four base options, two code lines.

#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TForm1 : public TForm {
public:  // published: the form definition sets these fields and binds these handlers
    TShape* Shape1 = nullptr;
    TShape* Shape2 = nullptr;
    TShape* Shape3 = nullptr;
    TShape* Shape4 = nullptr;
    TShape* Shape5 = nullptr;
    TShape* Shape6 = nullptr;
    TShape* Shape7 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    // Receives the Cathode text; lblNegado below receives the Anode text.
    TLabel* lblNormal = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* lblNegado = nullptr;
    void Shape1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape6MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape7MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RadioButton1Click(TObject* Sender);
    void RadioButton2Click(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void RadioButton4Click(TObject* Sender);
    void FormActivate(TObject* Sender);

private:
    void ToggleSegment(TShape* bar);
    // With no option checked it returns before touching the labels, so the old texts stay even if
    // a bar has changed colour.
    void RefreshCodes();

public:
    explicit TForm1(TComponent* Owner);
    static const TClassInfo& StaticClass();
    // Virtual, so a caller holding only a base reference still gets this class's table.
    const TClassInfo& ClassInfo() const override { return StaticClass(); }
};

// Starts null, and the constructor does not set it: creating a TForm1 is not enough to make it
// usable.
extern TForm1* Form1;
