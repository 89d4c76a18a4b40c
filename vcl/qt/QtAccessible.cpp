/*
 * Shows the controls to assistive technology through Qt's accessibility interfaces.
 * AccessibleFactory wraps a widget that belongs to a control in a TQtWindowAccessible, which mixes
 * the control's answers with those of QAccessibleWidget. A graphic control has no widget, so
 * TQtGraphicAccessible answers alone and derives its place and window from the parent's widget.
 * Both hold a reference to their control and ask it afresh on each call, so they must not be used
 * after it is gone. FAnnouncedText alone is a stored copy.
 */
#include "QtAccessible.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>
#include <QWidget>
#include <QWindow>

#include "QtWidgetset.h"
#include "QtWindows.h"
#include "StdCtrls.h"

namespace {

QAccessible::Role ToQtRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::arWindow: return QAccessible::Window;
    case TAccessibleRole::arGrouping: return QAccessible::Grouping;
    case TAccessibleRole::arStaticText: return QAccessible::StaticText;
    case TAccessibleRole::arRadioButton: return QAccessible::RadioButton;
    // Qt's AT-SPI bridge has no toggle button: a checkable push button
    // reaches it as a plain push button whose state no reader speaks. A
    // check box is read as "checked" or "not checked".
    case TAccessibleRole::arToggleButton: return QAccessible::CheckBox;
    case TAccessibleRole::arGraphic: return QAccessible::Graphic;
    case TAccessibleRole::arClient: break;
    }
    return QAccessible::Client;
}

// The model's description in Qt's states. Focus is Qt's own to say.
void Translate(const TAccessibleDescription& d, QAccessible::State& state)
{
    // Only these six flags are written; the rest of the state passed in, such as focused, stays as
    // it was.
    state.checkable = d.Checkable;
    state.checked = d.Checked;
    state.focusable = d.Focusable;
    state.invisible = d.Invisible;
    state.disabled = d.Unavailable;
    state.readOnly = d.ReadOnly;
}

// An action the model offers reaches Qt's bridge as press and toggle.
bool HasAction(const TControl& control)
{
    return control.AccessibleDescription().DefaultAction != TAccessibleAction::aaNone;
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// A control and the label that names it, each way round.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelRelations(const TControl& control,
                                                                          QAccessible::Relation match)
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations;
    const TAccessibleDescription d = control.AccessibleDescription();
    // Each relation tells what the other object is to this one: a radio button gets its naming
    // label as Label, and that label gets the button as Labelled.
    const std::pair<TControl*, QAccessible::Relation> ends[] = {{d.LabelledBy, QAccessible::Label},
                                                                    {d.LabelFor, QAccessible::Labelled}};
    // The match argument is a bit mask, so a caller asking for Label alone gets no Labelled entry;
    // a control without an accessible object is left out.
    for (const auto& [other, relation] : ends)
        if (other && (match & relation))
            if (QAccessibleInterface* iface = TQtWidgetset::Accessible(*other)) relations.append({iface, relation});
    return relations;
}

}  // namespace

// ---- a windowed control ----

TQtWindowAccessible::TQtWindowAccessible(QWidget* widget, TWinControl& control)
    : QAccessibleWidget(widget), FControl(control)
{
}

QString TQtWindowAccessible::text(QAccessible::Text t) const
{
    // Only the name comes from the model; description, help and the other kinds stay with Qt.
    return t == QAccessible::Name ? ToQString(FControl.AccessibleName()) : QAccessibleWidget::text(t);
}

QAccessible::Role TQtWindowAccessible::role() const { return ToQtRole(FControl.AccessibleRole()); }

QAccessible::State TQtWindowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    Translate(FControl.AccessibleDescription(), state);
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TQtWindowAccessible::relations(
    QAccessible::Relation match) const
{
    return QAccessibleWidget::relations(match) + LabelRelations(FControl, match);
}

// Counts the model's children rather than child widgets, so graphic controls are included. The
// methods child and indexOfChild use the same list, which keeps their indexes in step.
int TQtWindowAccessible::childCount() const { return static_cast<int>(FControl.Controls().size()); }

QAccessibleInterface* TQtWindowAccessible::child(int index) const
{
    const auto& children = FControl.Controls();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return TQtWidgetset::Accessible(*children[static_cast<std::size_t>(index)]);
}

int TQtWindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The parameter hides the method child, hence the qualified name. The match is by address, so
    // it relies on Accessible giving the same object for a control each time.
    for (int i = 0; i < childCount(); ++i)
        if (TQtWindowAccessible::child(i) == child) return i;
    return -1;
}

QStringList TQtWindowAccessible::actionNames() const
{
    if (!HasAction(FControl)) return QAccessibleWidget::actionNames();
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
}

void TQtWindowAccessible::doAction(const QString& actionName)
{
    if (HasAction(FControl) && (actionName == pressAction() || actionName == toggleAction()))
        FControl.AccessiblePress();
    else
        QAccessibleWidget::doAction(actionName);
}

// ---- a graphic control ----

TQtGraphicAccessible::TQtGraphicAccessible(TControl& control) : FControl(control), FAnnouncedText(Caption())
{
}

QWidget* TQtGraphicAccessible::ParentWidget() const
{
    return FControl.Parent() ? TQtWidgetset::Handle(*FControl.Parent()) : nullptr;
}

QString TQtGraphicAccessible::Caption() const { return ToQString(FControl.Caption()); }

bool TQtGraphicAccessible::isValid() const { return ParentWidget() != nullptr; }

QWindow* TQtGraphicAccessible::window() const
{
    QWidget* parent = ParentWidget();
    return parent ? parent->window()->windowHandle() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TQtGraphicAccessible::relations(
    QAccessible::Relation match) const
{
    return LabelRelations(FControl, match);
}

QAccessibleInterface* TQtGraphicAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(ParentWidget());
}

QString TQtGraphicAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? ToQString(FControl.AccessibleName()) : QString();
}

// In screen coordinates, as the parent paints it: inside the parent's border.
QRect TQtGraphicAccessible::rect() const
{
    QWidget* parent = ParentWidget();
    if (!parent) return {};
    // Left and Top count from the client origin: with that origin at (2, 2), a control at (10, 5)
    // lies at (12, 7) in the parent widget before mapping to the screen.
    const QPoint topLeft = parent->mapToGlobal(ClientOrigin(*parent) + QPoint(FControl.Left(), FControl.Top()));
    return {topLeft, QSize(FControl.Width(), FControl.Height())};
}

QAccessible::Role TQtGraphicAccessible::role() const { return ToQtRole(FControl.AccessibleRole()); }

QAccessible::State TQtGraphicAccessible::state() const
{
    QAccessible::State state;
    Translate(FControl.AccessibleDescription(), state);
    // Without its parent's window it is nowhere to be seen.
    if (!ParentWidget()) state.invisible = state.disabled = true;
    return state;
}

void* TQtGraphicAccessible::interface_cast(QAccessible::InterfaceType type)
{
    const TAccessibleDescription d = FControl.AccessibleDescription();
    // The casts matter because the result is a void pointer: each base has its own address within
    // the object, and a plain this could give Qt the wrong one.
    if (type == QAccessible::ActionInterface && d.DefaultAction != TAccessibleAction::aaNone)
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && d.ReadOnly) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

QStringList TQtGraphicAccessible::actionNames() const { return {pressAction(), toggleAction()}; }

void TQtGraphicAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() || actionName == toggleAction()) FControl.AccessiblePress();
}

QString TQtGraphicAccessible::text(int startOffset, int endOffset) const
{
    const QString caption = Caption();
    // The end is settled before the start, so the length cannot be negative: on "Hello", (0, -1)
    // becomes 0 to 5, the whole text, and (7, 3) becomes 3 to 3, an empty string.
    if (endOffset < 0 || endOffset > caption.size()) endOffset = caption.size();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(endOffset));
    return caption.mid(startOffset, endOffset - startOffset);
}

QRect TQtGraphicAccessible::characterRect(int offset) const
{
    const QString caption = Caption();
    if (offset < 0 || offset >= caption.size()) return {};
    const QFontMetrics metrics(TQtWidgetset::ToQFont(FControl.Font()));
    const QRect bounds = rect();
    // A character starts where the text before it ends: for offset 2 in "Hello" that is the width
    // of "He". The box takes the control's full height.
    return {bounds.left() + metrics.horizontalAdvance(caption.left(offset)), bounds.top(),
            metrics.horizontalAdvance(caption.at(offset)), bounds.height()};
}

int TQtGraphicAccessible::offsetAtPoint(const QPoint& point) const
{
    // The first box that contains the point wins; a point past the text gives -1 even inside the
    // control.
    for (int i = 0; i < characterCount(); ++i)
        if (characterRect(i).contains(point)) return i;
    return -1;
}

// The caption is one run without attributes, so the offset asked about does not matter.
QString TQtGraphicAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// Returns the caption as last stored and stores the present one: after "One" becomes "Two", the
// first call returns "One" and the next "Two".
QString TQtGraphicAccessible::SwapAnnouncedText() { return std::exchange(FAnnouncedText, Caption()); }

// ---- the factory ----

QAccessibleInterface* AccessibleFactory(const QString&, QObject* object)
{
    // Null for an object that is no widget, or a widget without a control, leaves it to Qt's other
    // factories.
    auto* widget = qobject_cast<QWidget*>(object);
    TWinControl* control = widget ? TQtWidgetset::ControlOf(widget) : nullptr;
    return control ? new TQtWindowAccessible(widget, *control) : nullptr;
}
