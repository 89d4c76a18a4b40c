#pragma once
// The Qt window classes: a QWidget for each windowed control, written one
// property at a time as the object model tells of each change, and a
// description for assistive technology for each graphic control.

#include <QWidget>

#include "WSControls.h"

class TQtWidgetset;

// What every native window does, whatever its kind; Base is the interface
// of the kind (TWSWinControl, TWSPanel, ...). A plain container is this alone.
template <class Base>
class TQtWSWinControlOf : public Base {
public:
    explicit TQtWSWinControlOf(TQtWidgetset& widgetset) : FWidgetset(widgetset) {}

    std::unique_ptr<TWSHandle> CreateHandle(TWinControl& control) override;
    void DestroyHandle(TWinControl& control, TWSHandle& handle) override;
    void SetBounds(TWinControl& control) override;
    void SetText(TWinControl&) override {}     // a container shows no caption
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
    virtual QWidget* NewWidget(TWinControl& control, QWidget* parent);
    QWidget& Widget(const TWinControl& control) const;

    TQtWidgetset& FWidgetset;
};

using TQtWSWinControl = TQtWSWinControlOf<TWSWinControl>;

class TQtWSGraphicControl : public TWSGraphicControl {
public:
    std::unique_ptr<TWSHandle> CreateHandle(TGraphicControl& control) override;
    void DestroyHandle(TGraphicControl&) override {}  // its description goes with its handle
    void AccessibleChanged(TGraphicControl& control, TAccessibleChange change) override;
};

class TQtWSPanel : public TQtWSWinControlOf<TWSPanel> {
public:
    using TQtWSWinControlOf::TQtWSWinControlOf;
    void SetBorderStyle(TPanel& panel) override;

protected:
    QWidget* NewWidget(TWinControl& control, QWidget* parent) override;
};

class TQtWSRadioButton : public TQtWSWinControlOf<TWSRadioButton> {
public:
    using TQtWSWinControlOf::TQtWSWinControlOf;
    void SetText(TWinControl& control) override;
    void SetTabStop(TWinControl& control) override;
    void SetChecked(TRadioButton& option) override;

protected:
    QWidget* NewWidget(TWinControl& control, QWidget* parent) override;
};

class TQtWSForm : public TQtWSWinControlOf<TWSForm> {
public:
    using TQtWSWinControlOf::TQtWSWinControlOf;
    void SetBounds(TWinControl& control) override;
    void SetText(TWinControl& control) override;
    void SetVisible(TWinControl&) override {}  // Show and Hide
    void SetParent(TWinControl&) override {}   // a form is a top-level window
    void SetTitleButtons(TForm& form) override;
    void SetIcon(TForm& form) override;
    TRect Frame(const TForm& form) override;
    void Show(TForm& form) override;
    void Hide(TForm& form) override;

protected:
    QWidget* NewWidget(TWinControl& control, QWidget* parent) override;
};
