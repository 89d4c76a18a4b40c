#pragma once
// The browser window classes: the page's elements for each windowed
// control, written one property at a time as the object model tells of
// each change, and for each graphic control an invisible element over its
// place that carries what assistive technology reads.

#include "WSControls.h"

class TWebWidgetset;

// What every windowed control's element does, whatever its kind; Base is
// the interface of the kind (TWSWinControl, TWSPanel, ...). A plain
// container is this alone: an element that takes presses.
template <class Base>
class TWebWSWinControlOf : public Base {
public:
    explicit TWebWSWinControlOf(TWebWidgetset& widgetset) : FWidgetset(widgetset) {}

    std::unique_ptr<TWSHandle> CreateHandle(TWinControl& control) override;
    void DestroyHandle(TWinControl&, TWSHandle&) override {}  // the elements go with the handle
    void SetBounds(TWinControl& control) override;
    void SetText(TWinControl& control) override;  // what it is read as; a container paints no caption
    void SetVisible(TWinControl& control) override;
    void SetEnabled(TWinControl& control) override;
    void SetParent(TWinControl& control) override;
    void SetFont(TWinControl& control) override;
    void SetColor(TWinControl& control) override;
    void SetTabStop(TWinControl&) override {}  // a container never takes the focus
    void Invalidate(TWinControl& control, const TRect& clientRect) override;
    void SetFocus(TWinControl& control) override;
    void AccessibleChanged(TWinControl& control, TAccessibleChange change) override;

protected:
    // Makes the elements of this kind, inside the parent's (0: none).
    virtual void NewElement(int handle, int parent);
    static int Handle(const TWinControl& control);

    TWebWidgetset& FWidgetset;
};

using TWebWSWinControl = TWebWSWinControlOf<TWSWinControl>;

class TWebWSGraphicControl : public TWSGraphicControl {
public:
    explicit TWebWSGraphicControl(TWebWidgetset& widgetset) : FWidgetset(widgetset) {}
    std::unique_ptr<TWSHandle> CreateHandle(TGraphicControl& control) override;
    void DestroyHandle(TGraphicControl&) override {}  // the element goes with the handle
    void AccessibleChanged(TGraphicControl& control, TAccessibleChange change) override;

private:
    TWebWidgetset& FWidgetset;
};

class TWebWSPanel : public TWebWSWinControlOf<TWSPanel> {
public:
    using TWebWSWinControlOf::TWebWSWinControlOf;
    void SetBorderStyle(TPanel& panel) override;

protected:
    void NewElement(int handle, int parent) override;
};

class TWebWSRadioButton : public TWebWSWinControlOf<TWSRadioButton> {
public:
    using TWebWSWinControlOf::TWebWSWinControlOf;
    void SetTabStop(TWinControl& control) override;
    void SetChecked(TRadioButton& option) override;

protected:
    void NewElement(int handle, int parent) override;
};

// The page is the form's window: it has no frame, title bar or icon of
// its own, and the page's title is its caption.
class TWebWSForm : public TWebWSWinControlOf<TWSForm> {
public:
    using TWebWSWinControlOf::TWebWSWinControlOf;
    void SetBounds(TWinControl& control) override;
    void SetVisible(TWinControl&) override {}  // Show and Hide
    void SetParent(TWinControl&) override {}   // a form is the page's top element
    void SetTitleButtons(TForm&) override {}
    void SetIcon(TForm&) override {}           // the page's icons are its own files
    TRect Frame(const TForm&) override { return {}; }
    void Show(TForm& form) override;
    void Hide(TForm& form) override;

protected:
    void NewElement(int handle, int parent) override;
};
