/*
 * Carries the object model's properties over to Qt: a setter reads the control's present value and
 * writes it to the widget that FWidgetset holds for that control. The template does what the kinds
 * share, and each kind overrides NewWidget to choose its widget class, which is what the casts in
 * its other methods rely on. CreateHandle therefore has to come before any setter. Graphic
 * controls have no widget; their handle holds an accessible object, and changes to it are sent to
 * assistive technology as events.
 */
#include "QtWSControls.h"

#include <QFrame>
#include <QIcon>
#include <QScreen>

#include "ExtCtrls.h"
#include "Forms.h"
#include "QtAccessible.h"
#include "QtWidgetset.h"
#include "QtWindows.h"
#include "StdCtrls.h"

// ---- every windowed control ----

template <class Base>
QWidget& TQtWSWinControlOf<Base>::Widget(const TWinControl& control) const
{
    // Dereferenced without a check, so the control's handle must exist by now; Frame, which allows
    // for a missing one, asks FWidgetset directly.
    return *FWidgetset.Handle(control);
}

template <class Base>
QWidget* TQtWSWinControlOf<Base>::NewWidget(TWinControl&, QWidget* parent)
{
    return new QWidget(parent);
}

// The virtual NewWidget picks the widget's class. A control with no parent passes null, which in
// Qt makes a top-level window.
template <class Base>
std::unique_ptr<TWSHandle> TQtWSWinControlOf<Base>::CreateHandle(TWinControl& control)
{
    QWidget* widget = NewWidget(control, control.Parent() ? FWidgetset.Handle(*control.Parent()) : nullptr);
    TQtWidgetset::MarkAsWindowOf(*widget, control);
    return std::make_unique<TQtWindowHandle>(widget);
}

// Qt deletes a widget's child widgets along with it, so the children's widgets end here too if
// they are still alive.
template <class Base>
void TQtWSWinControlOf<Base>::DestroyHandle(TWinControl&, TWSHandle& handle)
{
    delete static_cast<TQtWindowHandle&>(handle).Widget.data();
}

// The model counts from the parent's client area, Qt from the parent widget's corner: with a
// client origin of (1, 1), a Left of 10 becomes x = 11.
template <class Base>
void TQtWSWinControlOf<Base>::SetBounds(TWinControl& control)
{
    const QPoint origin = control.Parent() ? ClientOrigin(Widget(*control.Parent())) : QPoint();
    Widget(control).setGeometry(control.Left() + origin.x(), control.Top() + origin.y(), control.Width(),
                                control.Height());
}

template <class Base>
void TQtWSWinControlOf<Base>::SetVisible(TWinControl& control)
{
    Widget(control).setVisible(control.Visible());
}

template <class Base>
void TQtWSWinControlOf<Base>::SetEnabled(TWinControl& control)
{
    Widget(control).setEnabled(control.Enabled());
}

// The control must already have its new parent in the model, as Parent() is dereferenced here and
// read again by SetBounds.
template <class Base>
void TQtWSWinControlOf<Base>::SetParent(TWinControl& control)
{
    Widget(control).setParent(FWidgetset.Handle(*control.Parent()));
    // Qt hides a widget it moves to another parent and keeps its old place.
    SetBounds(control);
    SetVisible(control);
}

template <class Base>
void TQtWSWinControlOf<Base>::SetFont(TWinControl& control)
{
    QWidget& widget = Widget(control);
    widget.setFont(TQtWidgetset::ToQFont(control.Font()));
    // Works on a copy of the current palette, so the colours SetColor has written stay as they
    // are.
    QPalette palette = widget.palette();
    // Qt's styles take the text colour from different roles depending on the widget, so all three
    // get the font's colour.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, TQtWidgetset::ToQColor(control.Font().Color()));
    widget.setPalette(palette);
}

template <class Base>
void TQtWSWinControlOf<Base>::SetColor(TWinControl& control)
{
    QWidget& widget = Widget(control);
    QPalette palette = widget.palette();
    for (auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, TQtWidgetset::ToQColor(control.Color()));
    widget.setPalette(palette);
}

// update only queues a repaint, and Qt merges the queued areas; the painting happens later, from
// the event loop.
template <class Base>
void TQtWSWinControlOf<Base>::Invalidate(TWinControl& control, const TRect& clientRect)
{
    QWidget& widget = Widget(control);
    widget.update(QRect(clientRect.Left, clientRect.Top, clientRect.Width(), clientRect.Height())
                      .translated(ClientOrigin(widget)));
}

template <class Base>
void TQtWSWinControlOf<Base>::SetFocus(TWinControl& control)
{
    Widget(control).setFocus(Qt::OtherFocusReason);
}

// An option's check mark and a window's caption are announced by Qt's own
// widgets as their setters run: only a name from elsewhere (the label that
// names the control) is left to tell.
template <class Base>
void TQtWSWinControlOf<Base>::AccessibleChanged(TWinControl& control, TAccessibleChange change)
{
    if (change != TAccessibleChange::acName || !QAccessible::isActive()) return;
    if (QAccessibleInterface* iface = TQtWidgetset::Accessible(control)) {
        QAccessibleEvent nameChanged(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

// The template's bodies are in this source file, so each Base in use is instantiated here; a new
// kind of window needs its own line.
template class TQtWSWinControlOf<TWSWinControl>;
template class TQtWSWinControlOf<TWSPanel>;
template class TQtWSWinControlOf<TWSRadioButton>;
template class TQtWSWinControlOf<TWSForm>;

// ---- a graphic control ----

std::unique_ptr<TWSHandle> TQtWSGraphicControl::CreateHandle(TGraphicControl& control)
{
    return std::make_unique<TQtGraphicHandle>(new TQtGraphicAccessible(control));
}

// A change of text is sent as a new name and, for a control marked LiveText, as a text update as
// well; a change of name alone sends only the first.
void TQtWSGraphicControl::AccessibleChanged(TGraphicControl& control, TAccessibleChange change)
{
    auto& iface = static_cast<TQtGraphicAccessible&>(*TQtWidgetset::Accessible(control));
    // Kept whether or not a reader listens: a new text is announced as
    // replacing the one shown before it.
    const QString previous = change == TAccessibleChange::acText ? iface.SwapAnnouncedText() : QString();
    if (!QAccessible::isActive()) return;
    switch (change) {
    case TAccessibleChange::acPlace: {
        QAccessibleEvent moved(&iface, QAccessible::LocationChanged);
        QAccessible::updateAccessibility(&moved);
        return;
    }
    case TAccessibleChange::acState: {
        QAccessible::State changed;
        // In this event a set bit means "this state changed", not its new value, so it is true for
        // an option being unchecked as well.
        changed.checked = true;
        QAccessibleStateChangeEvent event(&iface, changed);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case TAccessibleChange::acText:
    case TAccessibleChange::acName: {
        QAccessibleEvent nameChanged(&iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        if (change == TAccessibleChange::acText && control.AccessibleDescription().LiveText) {
            // Reported at position 0: the whole previous text goes and the present one takes its
            // place.
            QAccessibleTextUpdateEvent textChanged(&iface, 0, previous, iface.text(0, -1));
            QAccessible::updateAccessibility(&textChanged);
        }
        return;
    }
    }
}

// ---- a panel ----

QWidget* TQtWSPanel::NewWidget(TWinControl& control, QWidget* parent)
{
    return new TQtPanelWindow(static_cast<TPanel&>(control), parent);
}

void TQtWSPanel::SetBorderStyle(TPanel& panel)
{
    auto& frame = static_cast<QFrame&>(Widget(panel));
    // Box with Plain draws a flat line in the text colour, without Qt's raised or sunken shading.
    frame.setFrameStyle(panel.BorderStyle() == TBorderStyle::bsSingle ? QFrame::Box | QFrame::Plain
                                                                       : QFrame::NoFrame);
    frame.setLineWidth(1);
    frame.update();
}

// ---- an option button ----

QWidget* TQtWSRadioButton::NewWidget(TWinControl& control, QWidget* parent)
{
    return new TQtRadioWindow(static_cast<TRadioButton&>(control), parent);
}

void TQtWSRadioButton::SetText(TWinControl& control)
{
    // Qt reads an ampersand in a button's text as marking its shortcut: "&Yes" is shown as Yes and
    // answers to Alt+Y.
    static_cast<QRadioButton&>(Widget(control)).setText(QString::fromStdString(control.Caption()));
}

void TQtWSRadioButton::SetTabStop(TWinControl& control)
{
    // StrongFocus takes the focus by Tab and by click. ClickFocus leaves the button out of the Tab
    // order but still lets a click focus it.
    Widget(control).setFocusPolicy(control.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TQtWSRadioButton::SetChecked(TRadioButton& option)
{
    static_cast<QRadioButton&>(Widget(option)).setChecked(option.Checked());
}

// ---- a form ----

QWidget* TQtWSForm::NewWidget(TWinControl& control, QWidget*)
{
    // The parent is dropped on purpose: a form is made as a top-level window whatever CreateHandle
    // passes.
    return new TQtFormWindow(static_cast<TForm&>(control));
}

void TQtWSForm::SetBounds(TWinControl& control)
{
    auto& form = static_cast<TForm&>(control);
    QWidget& window = Widget(form);
    // Qt sizes a window by its client area.
    const QSize client(form.ClientWidth(), form.ClientHeight());
    if (form.BorderStyle() != TBorderStyle::bsSingle) {
        window.resize(client);
    } else if (form.TitleButtons() & biMaximize) {
        // A single border the desktop may maximise: no maximum size, which
        // would keep it from growing; maximised, it takes what the desktop
        // gives it, its controls at their places. Dragged by its edge it
        // keeps its size (TQtFormWindow::resizeEvent).
        window.setMinimumSize(client);
        // Also lifts the limit an earlier setFixedSize may have left, which would otherwise hold
        // the window at its old size.
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!window.isMaximized()) window.resize(client);
    } else {
        window.setFixedSize(client);  // the user cannot drag it
    }
    // Position and size are measured differently: with a 4-pixel border and a 24-pixel title, a
    // form at (100, 100) has its client area at (104, 124).
    window.move(form.Left(), form.Top());  // the outer corner, frame included
}

void TQtWSForm::SetText(TWinControl& control)
{
    Widget(control).setWindowTitle(QString::fromStdString(control.Caption()));
}

void TQtWSForm::SetTitleButtons(TForm& form)
{
    QWidget& window = Widget(form);
    const TBorderIcons buttons = form.TitleButtons();
    Qt::WindowFlags flags = Qt::Window;
    flags |= form.BorderStyle() == TBorderStyle::bsNone ? Qt::FramelessWindowHint : Qt::WindowTitleHint;
    if (buttons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
    if (buttons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    // Leaving early when nothing changes spares a visible window from being hidden and shown
    // again.
    if (window.windowFlags() == flags) return;
    // New flags make Qt hide the window.
    const bool shown = window.isVisible();
    // Visibility has to be read before this call, since afterwards the window is hidden either
    // way.
    window.setWindowFlags(flags);
    if (shown) window.show();
}

void TQtWSForm::SetIcon(TForm& form)
{
    const TIcon icon = form.Icon();
    // An empty icon leaves the window's present one in place. The handle is untyped, so whoever
    // fills a TIcon must store a QIcon in it.
    if (!icon.Empty()) Widget(form).setWindowIcon(*static_cast<const QIcon*>(icon.Handle.get()));
}

// Gives the frame's thickness on each side, not a rectangle's corners: an outer left of 100 and an
// inner left of 104 give 4. Without a visible window all four are zero.
TRect TQtWSForm::Frame(const TForm& form)
{
    // Qt learns the frame from the window manager once the window is up.
    const QWidget* window = FWidgetset.Handle(form);
    if (!window || !window->isVisible()) return {};
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void TQtWSForm::Show(TForm& form)
{
    QWidget& window = Widget(form);
    // Shown first, because Qt can activate only a visible window; raise then puts it above the
    // others and activateWindow asks for the keyboard.
    window.show();
    window.raise();
    window.activateWindow();
}

void TQtWSForm::Hide(TForm& form) { Widget(form).hide(); }
