#pragma once
// Labels and option buttons.

#include "Controls.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// One line of text painted by its parent. With AutoSize it takes the
// extent of its caption, its left edge fixed.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool WordWrap = false;
    bool ShowAccelChar = true;
    // The control this label names: assistive technology reads the label's
    // caption as that control's name.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);
    // Says which control it names (LabelFor).
    TAccessibleDescription AccessibleDescription() const override;

    void Paint(TCanvas& canvas) override;
    void Loaded() override;
    // A label that sizes itself keeps its text's own size in the scaled font.
    void ChangeScale(int multiplier, int divider) override;

protected:
    // A new caption repaints, renames the control the label names, and refits.
    void Changed(TChange what) override;
    void Notification(TComponent& component, TOperation operation) override;

private:
    void AdjustBounds();
    bool FAutoSize = true;
    bool FTransparent = false;
    TWinControl* FFocusControl = nullptr;
};

// The option buttons on one parent form one group: checking one unchecks
// the others, and the checked one is the group's only tab stop.
class TWSRadioButton;

class TRadioButton : public TWinControl {
public:
    using TWSClass = TWSRadioButton;

    explicit TRadioButton(TComponent* owner);
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    bool Checked() const { return FChecked; }
    // OnClick fires when the option goes from unchecked to checked, after
    // the group has been updated, and never while a form is being read.
    void SetChecked(bool value);
    TAlignment Alignment = TAlignment::taRightJustify;

    // Entry point: a mouse button went down on the option. A press of any
    // button takes the focus there at once, released over it or not; only a
    // left click (UserClick) checks it.
    void UserPress(TMouseButton button);
    // Entry point: the user clicked the option (released the button over it).
    // A hidden or disabled option is not checked.
    void UserClick();
    bool AccessibleChecked() const override { return FChecked; }
    // Assistive technology's action is a click.
    void AccessiblePress() override;
    // The next option of the group in tab order, wrapping round.
    TRadioButton* NextInGroup(bool forward) const;

protected:
    void ApplyToWindow(TChange what) override;

private:
    bool FChecked = false;
};
