#pragma once
// The browser widgetset, a first cut: each windowed control is an element
// of the page with a canvas its graphic children are painted on, and each
// graphic control an invisible element over its place that carries what
// assistive technology reads. The page's script (page/, reached through
// WebPage.js) owns the elements; this side owns the controls and the
// numbers that name them.
// The window classes (WebWSControls.h) write the windowed controls'
// elements; this object keeps the numbers, paints and keeps the graphic
// controls' elements.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Graphics.h"
#include "Widgetset.h"

class TControl;
class TWinControl;

class TWebWidgetset : public TWidgetset {
public:
    TWebWidgetset();
    ~TWebWidgetset() override;

    int ScreenPixelsPerInch() override;
    TSize TextExtent(const TFont& font, const std::string& text) override;
    void AccessibleChanged(TControl& control, TAccessibleChange change) override;
    void ReleaseCapture() override;
    // The browser's own event loop runs the program: this returns at once.
    void RunLoop() override;
    void Quit() override;
    TIcon LoadApplicationIcon(const std::string& name) override;
    // Not modal in the blocking sense: the box is shown and this returns.
    void ShowErrorBox(const std::string& text, const std::string& caption) override;
    // The page is the window and has no title bar of ours to maximise from.
    bool CanMaximiseFixedSize() const override;
    // A page must not hold the keyboard.
    bool TabLeavesTheForm() const override { return true; }

    // The page's events come back through these, by the numbers handed out.
    TWinControl* Window(int handle) const;
    TControl* Graphic(int handle) const;
    // Paints the windowed controls invalidated since the last frame.
    void PaintPending();

    // For the window classes: a new number for a control's elements, the
    // number of those it has (0 for none), and forgetting them with the
    // children's, whose elements go with the control's.
    int NewHandle(TWinControl& control);
    int Handle(const TWinControl& control) const;
    void DestroyElements(TWinControl& control);
    // Paints the control's canvas in the next animation frame.
    void RequestPaint(const TWinControl& control);
    // What assistive technology reads of a windowed control onto its element.
    void Describe(TWinControl& control);
    // The elements of a windowed control's graphic children, once it has its
    // own; from then on each follows its control's AccessibleChanged.
    void DescribeGraphics(TWinControl& control);

    static std::string CssFont(const TFont& font);
    static unsigned CssColor(TColor color);

private:
    void SyncAccessible(TControl& control);
    void ForgetGraphic(const TControl& control);
    void Paint(TWinControl& control, int handle);

    int FNextHandle = 1;
    std::unordered_map<const TWinControl*, int> FHandles;
    std::unordered_map<int, TWinControl*> FWindows;
    std::unordered_map<const TControl*, int> FGraphicHandles;
    std::unordered_map<int, TControl*> FGraphics;
    std::unordered_set<int> FPending;
    bool FFrameRequested = false;
};
