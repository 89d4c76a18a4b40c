/*
 * Turns Qt events on three widget kinds into calls on the control each holds by reference, so that
 * control must outlive its widget's events. Form and panel share two paths: painting goes through
 * PaintClientArea and presses through DeliverPress, both shifted by ClientOrigin so that drawing
 * and input agree on where (0, 0) lies. The option button leaves its drawing to QRadioButton and
 * passes on presses, clicks, focus and arrow keys. Tab and the arrows end in the form's DialogKey,
 * whose result tells Qt whether the key was used.
 */
#include "QtWindows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ExtCtrls.h"
#include "Forms.h"
#include "QtCanvas.h"
#include "QtWidgetset.h"
#include "StdCtrls.h"

// Where the client area starts: inside a frame's border.
QPoint ClientOrigin(const QWidget& widget)
{
    const auto* frame = qobject_cast<const QFrame*>(&widget);
    // A form's window is no QFrame, so its origin is (0, 0); a panel with a border 2 pixels wide
    // gives (2, 2).
    return frame ? frame->contentsRect().topLeft() : QPoint();
}

void PaintClientArea(TWinControl& control, QWidget& widget, QPaintEvent*)
{
    QPainter painter(&widget);
    // Covers the whole widget, border included, so a frame has to be drawn after this.
    painter.fillRect(widget.rect(), TQtWidgetset::ToQColor(control.Color()));
    TQtCanvas canvas(painter, ClientOrigin(widget));
    control.PaintControls(canvas);
}

std::optional<TMouseButton> PressedButton(const QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;  // other buttons never reach the controls
    }
}

void DeliverPress(TWinControl& control, QWidget& widget, QMouseEvent* event, bool doubleClick)
{
    const auto button = PressedButton(event);
    if (!button) return;
    TShiftState shift = 0;
    const auto modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    // Qt counts the button just pressed among buttons(), so a plain left press arrives with ssLeft
    // set.
    if (event->buttons() & Qt::LeftButton) shift |= ssLeft;
    if (event->buttons() & Qt::RightButton) shift |= ssRight;
    if (event->buttons() & Qt::MiddleButton) shift |= ssMiddle;
    if (doubleClick) shift |= ssDouble;
    // With a 2-pixel border, a press at (10, 8) is delivered as (8, 6); one on the border itself
    // can come out negative.
    const QPoint at = event->position().toPoint() - ClientOrigin(widget);
    control.DeliverMouseDown(*button, shift, at.x(), at.y());
}

// ---- the form ----

// Its title bar's buttons are the form's TitleButtons.
TQtFormWindow::TQtFormWindow(TForm& form)
    : QWidget(nullptr, Qt::Window),
      FForm(form)
{
    // Qt no longer erases the background before a paint, so PaintClientArea must fill every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TQtFormWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FForm.WindowActivated();
    // The base class runs the specific handlers first, so FrameChanged finds the move or show
    // already processed.
    const bool handled = QWidget::event(event);
    // The window manager has framed the window, or framed it anew.
    if (event->type() == QEvent::Move || event->type() == QEvent::Show) FForm.FrameChanged();
    return handled;
}

void TQtFormWindow::paintEvent(QPaintEvent* event) { PaintClientArea(FForm, *this, event); }

void TQtFormWindow::mousePressEvent(QMouseEvent* event) { DeliverPress(FForm, *this, event, false); }

void TQtFormWindow::mouseDoubleClickEvent(QMouseEvent* event) { DeliverPress(FForm, *this, event, true); }

void TQtFormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();  // the form decides, and hides its window itself
    FForm.CloseRequested();
}

// Maximised or restored by the desktop: the size rule changes with it.
void TQtFormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) FForm.Changed(TChange::Bounds);
}

// A size the desktop chose, as when the user drags the edge, gives way to
// the form's own unless the window is maximised.
void TQtFormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMaximized() && !isFullScreen()) FForm.Changed(TChange::Bounds);
}

bool TQtFormWindow::focusNextPrevChild(bool next)
{
    // Shift+Tab arrives as next == false.
    return FForm.DialogKey(TDialogKey::Tab, next ? 0 : ssShift);
}

// ---- a panel ----

TQtPanelWindow::TQtPanelWindow(TPanel& panel, QWidget* parent) : QFrame(parent), FPanel(panel)
{
    setFocusPolicy(Qt::NoFocus);
}

void TQtPanelWindow::paintEvent(QPaintEvent* event)
{
    PaintClientArea(FPanel, *this, event);
    // A widget takes one active painter at a time; the one in PaintClientArea has ended by its
    // return.
    QPainter painter(this);
    drawFrame(&painter);
}

void TQtPanelWindow::mousePressEvent(QMouseEvent* event) { DeliverPress(FPanel, *this, event, false); }

void TQtPanelWindow::mouseDoubleClickEvent(QMouseEvent* event) { DeliverPress(FPanel, *this, event, true); }

// ---- an option button ----

TQtRadioWindow::TQtRadioWindow(TRadioButton& option, QWidget* parent) : QRadioButton(parent), FOption(option)
{
    // Otherwise Qt would itself uncheck sibling options under the same parent.
    setAutoExclusive(false);
    // Qt emits clicked for the mouse and for Space, but not when setChecked is called from code.
    connect(this, &QAbstractButton::clicked, this, [this] { FOption.UserClick(); });
}

void TQtRadioWindow::mousePressEvent(QMouseEvent* event)
{
    if (const auto button = PressedButton(event)) FOption.UserPress(*button);
    QRadioButton::mousePressEvent(event);
}

void TQtRadioWindow::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    FOption.FocusGained();
}

void TQtRadioWindow::keyPressEvent(QKeyEvent* event)
{
    TDialogKey key;
    switch (event->key()) {
    case Qt::Key_Left: key = TDialogKey::Left; break;
    case Qt::Key_Right: key = TDialogKey::Right; break;
    case Qt::Key_Up: key = TDialogKey::Up; break;
    case Qt::Key_Down: key = TDialogKey::Down; break;
    default: return QRadioButton::keyPressEvent(event);
    }
    TForm* form = FOption.ParentForm();
    // Without a form, or when it declines the key, Qt's own arrow handling applies.
    if (!form || !form->DialogKey(key, 0)) QRadioButton::keyPressEvent(event);
}
