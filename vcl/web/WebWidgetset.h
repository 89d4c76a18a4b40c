#pragma once
// The browser widgetset, a first cut: each windowed control is an element
// of the page with a canvas its graphic children are painted on, and each
// graphic control an invisible element over its place that carries what
// assistive technology reads. The page's script (page/, reached through
// WebPage.js) owns the elements; this side owns the controls and the
// numbers that name them.
// The window classes (WebWSControls.h) write the elements; each control's
// handle holds its number, and this object finds the control of a number
// for the page's events, paints, and describes.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Graphics.h"
#include "WSControls.h"
#include "Widgetset.h"

class TControl;
class TGraphicControl;
class TWebWidgetset;
class TWinControl;

// The number of a control's elements; freeing it removes them.
class TWebHandle : public TWSHandle {
public:
    TWebHandle(TWebWidgetset& widgetset, int number) : Number(number), FWidgetset(widgetset) {}
    const int Number;

protected:
    TWebWidgetset& FWidgetset;
};

// A windowed control's elements; a child's are inside its parent's.
class TWebWindowHandle : public TWebHandle {
public:
    using TWebHandle::TWebHandle;
    ~TWebWindowHandle() override;
};

// A graphic control's element.
class TWebGraphicHandle : public TWebHandle {
public:
    using TWebHandle::TWebHandle;
    ~TWebGraphicHandle() override;
};

class TWebWidgetset : public TWidgetset {
public:
    TWebWidgetset();
    ~TWebWidgetset() override;

    int ScreenPixelsPerInch() override;
    TSize TextExtent(const TFont& font, const std::string& text) override;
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

    // For the window classes: the handle of a control's new elements, and
    // the number of those a control has (0 for none).
    std::unique_ptr<TWebHandle> NewWindowHandle(TWinControl& control);
    std::unique_ptr<TWebHandle> NewGraphicHandle(TGraphicControl& control);
    static int Handle(const TControl& control);
    // Paints the control's canvas in the next animation frame.
    void RequestPaint(const TWinControl& control);
    // What assistive technology reads of a windowed control onto its element.
    void Describe(TWinControl& control);
    // A graphic control's element: its place, and what assistive technology
    // reads of it.
    void DescribeGraphic(TGraphicControl& control, int handle);

    static std::string CssFont(const TFont& font);
    static unsigned CssColor(TColor color);

private:
    friend TWebWindowHandle;
    friend TWebGraphicHandle;
    void Paint(TWinControl& control, int handle);

    int FNextHandle = 1;
    std::unordered_map<int, TWinControl*> FWindows;
    std::unordered_map<int, TControl*> FGraphics;
    std::unordered_set<int> FPending;
    bool FFrameRequested = false;
};
