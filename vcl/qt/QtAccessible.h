#pragma once
// What Qt's accessibility (AT-SPI on Linux) reads of the controls: names,
// roles, states and actions all come from the object model. The native
// windows get theirs through a factory; the graphic controls, which have no
// window, are described by objects of their own that each one's handle keeps.

#include <QAccessible>
#include <QAccessibleWidget>

class TControl;
class TWinControl;

// A windowed control: the form, a panel or an option button. Its children
// are the model's, graphic controls included, in the model's order.
class TQtWindowAccessible : public QAccessibleWidget {
public:
    TQtWindowAccessible(QWidget* widget, TWinControl& control);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TWinControl& FControl;
};

// A graphic control: a bar or a label, painted by its parent.
class TQtGraphicAccessible : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public QAccessibleTextInterface {
public:
    explicit TQtGraphicAccessible(TControl& control);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Action: a toggle button's press, the same as a mouse press.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Text: a label's caption, read-only, with no caret and no selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return Caption().size(); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The text last announced; the next change is announced as replacing it.
    QString SwapAnnouncedText();

private:
    QWidget* ParentWidget() const;
    QString Caption() const;

    TControl& FControl;
    QString FAnnouncedText;
};

// Gives the widgetset's native windows their descriptions; installed while
// a Qt widgetset exists.
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object);
