#pragma once
// The Qt 6 widgetset: native windows for forms, panels and option buttons,
// painting through the canvas, and input fed back to the object model.

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

#include "Graphics.h"
#include "Widgetset.h"

class TControl;
class TFont;

class TQtWidgetset : public TWidgetset {
public:
    TQtWidgetset();
    ~TQtWidgetset() override;

    int ScreenPixelsPerInch() override;
    TSize TextExtent(const TFont& font, const std::string& text) override;
    void AccessibleChanged(TControl& control, TAccessibleChange change) override;
    void ReleaseCapture() override;
    bool CanMaximiseFixedSize() const override;
    bool TabLeavesTheForm() const override { return false; }
    void RunLoop() override;
    void Quit() override;
    void ShowErrorBox(const std::string& text, const std::string& caption) override;
    TIcon LoadApplicationIcon(const std::string& name) override;

    QWidget* Handle(const TWinControl& control) const;
    TWinControl* ControlOf(const QWidget* widget) const;
    // The window classes keep the widgets they make here.
    void Adopt(TWinControl& control, QWidget* widget);
    void DestroyWidget(TWinControl& control);
    // What assistive technology reads of a control: its window's description,
    // or for a graphic control the one kept here. Null without a window.
    QAccessibleInterface* Accessible(TControl& control);

    static QFont ToQFont(const TFont& font);
    static QColor ToQColor(TColor color);

private:
    std::unordered_map<const TWinControl*, QPointer<QWidget>> FHandles;
    // Owned by Qt's registry of accessible objects, released by id.
    std::unordered_map<const TControl*, QAccessible::Id> FGraphicAccessibles;
};

// Makes the face "MS Sans Serif" known to Qt when the system lacks it.
void RegisterFormFont();

// Before the QApplication exists: the object model scales the forms to the
// screen in whole device pixels, so Qt's own scaling stays off. Its global
// factor, QT_SCALE_FACTOR, is taken over into the pixels per inch reported.
void TakeOverScreenScaling();
