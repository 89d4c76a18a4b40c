#pragma once
// The native windows of the windowed controls. Each hands its input to its
// control and paints the control's graphic children through the canvas.

#include <QFrame>
#include <QRadioButton>
#include <QWidget>

#include <optional>

#include "Controls.h"

class TForm;
class TPanel;
class TRadioButton;
class TWinControl;

class TQtFormWindow : public QWidget {
public:
    explicit TQtFormWindow(TForm& form);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& FForm;
};

class TQtPanelWindow : public QFrame {
public:
    TQtPanelWindow(TPanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TPanel& FPanel;
};

// Qt never changes the check mark by itself: a click asks the option,
// and the object model's group decides.
class TQtRadioWindow : public QRadioButton {
public:
    TQtRadioWindow(TRadioButton& option, QWidget* parent);

protected:
    void nextCheckState() override {}
    // Every press reaches the option, which takes the focus on any button.
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TRadioButton& FOption;
};

// Paints a windowed control's background and graphic children.
void PaintClientArea(TWinControl& control, QWidget& widget, QPaintEvent* event);
// The button of a press: left, right or middle; none for any other.
std::optional<TMouseButton> PressedButton(const QMouseEvent* event);
// A press or double click in a windowed control's window; other buttons are ignored.
// Positions reach the object model in client coordinates.
void DeliverPress(TWinControl& control, QWidget& widget, QMouseEvent* event, bool doubleClick);
QPoint ClientOrigin(const QWidget& widget);
