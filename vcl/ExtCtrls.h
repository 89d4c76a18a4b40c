#pragma once
// Shapes and panels.

#include <optional>

#include "Controls.h"
#include "Enums.h"
#include "StdCtrls.h"

enum class TShapeType { stRectangle };

// A rectangle painted by its parent: a pen outline on its outermost
// pixels, the inside filled with its brush.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TShapeType Shape() const { return TShapeType::stRectangle; }
    // For assistive technology the shape is checked exactly while its fill
    // is this colour; with none set it is never checked.
    void SetAccessibleCheckedColor(TColor color);
    bool AccessibleChecked() const override { return FAccessibleChecked; }
    void SetAccessibleChecked(bool checked);

    void Paint(TCanvas& canvas) override;

private:
    void UpdateAccessibleChecked();

    TBrush FBrush;
    TPen FPen;
    std::optional<TColor> FAccessibleCheckedColor;
    bool FAccessibleChecked = false;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };
class TWSPanel;

class TPanel : public TWinControl {
public:
    using TWSClass = TWSPanel;

    explicit TPanel(TComponent* owner);
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassInfo() const override { return StaticClass(); }

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    int BevelWidth = 1;
    int BorderWidth = 0;
    TAlignment Alignment = TAlignment::taCenter;

    // A single border is one pixel on every side.
    TRect ClientRect() const override;

protected:
    void ApplyToWindow(TChange what) override;

private:
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
};
