#pragma once
// The Qt widgetset's windows as Qt shows them, for the widgetset contract
// (window/WidgetsetContract.h).

#include <QAbstractButton>
#include <QWidget>

#include "QtWidgetset.h"
#include "../../window/WidgetsetContract.h"

class QtNativeWindows : public NativeWindowsOf<TQtWidgetset> {
public:
    using NativeWindowsOf::NativeWindowsOf;

    TNativeWindow Read(const TWinControl& control) override
    {
        TNativeWindow w;
        const QWidget* widget = FWidgets.Handle(control);
        if (!widget) return w;
        w.Exists = true;
        const QWidget* parent = widget->parentWidget();
        w.Parent = reinterpret_cast<std::uintptr_t>(parent);
        // A child's geometry counts from its parent's corner, a panel's
        // border included; the model's place counts inside it.
        w.Bounds = ToTRect(widget->geometry().translated(parent ? -parent->contentsRect().topLeft() : QPoint()));
        w.Client = ToTRect(widget->contentsRect());
        w.Shown = !widget->isHidden();
        // Its own flag: WA_Disabled is also set on the children of a disabled widget.
        w.Enabled = !widget->testAttribute(Qt::WA_ForceDisabled);
        w.TabStop = widget->focusPolicy() & Qt::TabFocus;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            w.Checked = button->isChecked();
            w.Text = button->text().toStdString();
        }
        return w;
    }

    std::vector<std::uintptr_t> Children(const TWinControl& control) override
    {
        std::vector<std::uintptr_t> children;
        if (const QWidget* widget = FWidgets.Handle(control))
            for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->isWindow()) children.push_back(reinterpret_cast<std::uintptr_t>(child));
        return children;
    }

    std::string Title(const TForm& form) override { return FWidgets.Handle(form)->windowTitle().toStdString(); }

private:
    static TRect ToTRect(const QRect& r) { return Bounds(r.left(), r.top(), r.width(), r.height()); }
};
