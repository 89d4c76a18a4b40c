#pragma once
// The Qt 6 widgetset: native windows for forms, panels and option buttons,
// painting through the canvas, and input fed back to the object model.

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "Graphics.h"
#include "WSControls.h"
#include "Widgetset.h"

class TControl;
class TFont;
class TWinControl;

// What a control owns of Qt's: whatever it is, what assistive technology
// reads of it.
class TQtHandle : public TWSHandle {
public:
    virtual QAccessibleInterface* Accessible() const = 0;
};

// A windowed control's widget. Its window class deletes it; a child's goes
// with its parent's.
class TQtWindowHandle : public TQtHandle {
public:
    explicit TQtWindowHandle(QWidget* widget) : Widget(widget) {}
    QAccessibleInterface* Accessible() const override { return QAccessible::queryAccessibleInterface(Widget); }
    const QPointer<QWidget> Widget;
};

// A graphic control's description, which Qt's registry of accessible
// objects owns until this goes.
class TQtGraphicHandle : public TQtHandle {
public:
    explicit TQtGraphicHandle(QAccessibleInterface* accessible);
    ~TQtGraphicHandle() override;
    QAccessibleInterface* Accessible() const override;

private:
    QAccessible::Id FId;
};

class TQtWidgetset : public TWidgetset {
public:
    TQtWidgetset();
    ~TQtWidgetset() override;

    int ScreenPixelsPerInch() override;
    TSize TextExtent(const TFont& font, const std::string& text) override;
    void ReleaseCapture() override;
    bool CanMaximiseFixedSize() const override;
    bool TabLeavesTheForm() const override { return false; }
    void RunLoop() override;
    void Quit() override;
    void ShowErrorBox(const std::string& text, const std::string& caption) override;
    TIcon LoadApplicationIcon(const std::string& name) override;

    // A windowed control's widget, null while it has none.
    static QWidget* Handle(const TWinControl& control);
    // The control whose widget this is, if it is one of ours.
    static TWinControl* ControlOf(const QWidget* widget);
    // The window classes make each widget known as its control's here.
    static void MarkAsWindowOf(QWidget& widget, TWinControl& control);
    // What assistive technology reads of a control, null while it has no
    // native object.
    static QAccessibleInterface* Accessible(const TControl& control);

    static QFont ToQFont(const TFont& font);
    static QColor ToQColor(TColor color);
};

// Makes the face "MS Sans Serif" known to Qt when the system lacks it.
void RegisterFormFont();

// Before the QApplication exists: the object model scales the forms to the
// screen in whole device pixels, so Qt's own scaling stays off. Its global
// factor, QT_SCALE_FACTOR, is taken over into the pixels per inch reported.
void TakeOverScreenScaling();
