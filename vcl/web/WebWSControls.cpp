#include "WebWSControls.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "WebPage.h"
#include "WebWidgetset.h"

// ---- every windowed control ----

template <class Base>
int TWebWSWinControlOf<Base>::Handle(const TWinControl& control)
{
    return TWebWidgetset::Handle(control);
}

template <class Base>
void TWebWSWinControlOf<Base>::NewElement(int handle, int parent)
{
    page_create(handle, parent, "container");
    page_take_presses(handle);
}

template <class Base>
std::unique_ptr<TWSHandle> TWebWSWinControlOf<Base>::CreateHandle(TWinControl& control)
{
    auto handle = FWidgetset.NewWindowHandle(control);
    NewElement(handle->Number, control.Parent() ? Handle(*control.Parent()) : 0);
    return handle;
}

template <class Base>
void TWebWSWinControlOf<Base>::SetBounds(TWinControl& control)
{
    // The border is what the client area leaves on each side.
    const int border = (control.Width() - control.ClientRect().Width()) / 2;
    page_bounds(Handle(control), control.Left(), control.Top(), control.Width(), control.Height(), border);
    FWidgetset.RequestPaint(control);
}

template <class Base>
void TWebWSWinControlOf<Base>::SetText(TWinControl& control)
{
    page_caption(Handle(control), control.Caption().c_str());
    FWidgetset.Describe(control);
    FWidgetset.RequestPaint(control);
}

template <class Base>
void TWebWSWinControlOf<Base>::SetVisible(TWinControl& control)
{
    page_visible(Handle(control), control.Visible());
}

template <class Base>
void TWebWSWinControlOf<Base>::SetEnabled(TWinControl& control)
{
    page_enabled(Handle(control), control.Enabled());
}

template <class Base>
void TWebWSWinControlOf<Base>::SetParent(TWinControl& control)
{
    // Its place is in the parent's client coordinates, so it stays as written.
    page_set_parent(Handle(control), Handle(*control.Parent()));
}

template <class Base>
void TWebWSWinControlOf<Base>::SetFont(TWinControl& control)
{
    page_font(Handle(control), TWebWidgetset::CssFont(control.Font()).c_str(),
              TWebWidgetset::CssColor(control.Font().Color()));
    FWidgetset.RequestPaint(control);
}

template <class Base>
void TWebWSWinControlOf<Base>::SetColor(TWinControl& control)
{
    page_color(Handle(control), TWebWidgetset::CssColor(control.Color()));
    FWidgetset.RequestPaint(control);
}

// The whole canvas is painted again: a frame paints each control once.
template <class Base>
void TWebWSWinControlOf<Base>::Invalidate(TWinControl& control, const TRect&)
{
    FWidgetset.RequestPaint(control);
}

template <class Base>
void TWebWSWinControlOf<Base>::SetFocus(TWinControl& control)
{
    page_focus(Handle(control));
}

// Every change a reader hears of shows in the element's description.
template <class Base>
void TWebWSWinControlOf<Base>::AccessibleChanged(TWinControl& control, TAccessibleChange)
{
    FWidgetset.Describe(control);
}

template class TWebWSWinControlOf<TWSWinControl>;
template class TWebWSWinControlOf<TWSPanel>;
template class TWebWSWinControlOf<TWSRadioButton>;
template class TWebWSWinControlOf<TWSForm>;

// ---- a graphic control ----

std::unique_ptr<TWSHandle> TWebWSGraphicControl::CreateHandle(TGraphicControl& control)
{
    auto handle = FWidgetset.NewGraphicHandle(control);
    FWidgetset.DescribeGraphic(control, handle->Number);
    return handle;
}

void TWebWSGraphicControl::AccessibleChanged(TGraphicControl& control, TAccessibleChange)
{
    FWidgetset.DescribeGraphic(control, TWebWidgetset::Handle(control));
}

// ---- a panel ----

void TWebWSPanel::NewElement(int handle, int parent)
{
    page_create(handle, parent, "panel");
    page_take_presses(handle);
}

// The border takes its width from the client area, which moved with it.
void TWebWSPanel::SetBorderStyle(TPanel& panel) { SetBounds(panel); }

// ---- an option button ----

void TWebWSRadioButton::NewElement(int handle, int parent)
{
    page_create(handle, parent, "option");
    page_make_option(handle);
}

void TWebWSRadioButton::SetTabStop(TWinControl& control) { page_tab_stop(Handle(control), control.TabStop()); }

void TWebWSRadioButton::SetChecked(TRadioButton& option)
{
    page_checked(Handle(option), option.Checked());
    FWidgetset.Describe(option);
    FWidgetset.RequestPaint(option);
}

// ---- a form ----

void TWebWSForm::NewElement(int handle, int)
{
    page_create(handle, 0, "form");
    page_make_form(handle);
    page_take_presses(handle);
}

// The page places the form; its element is the client area.
void TWebWSForm::SetBounds(TWinControl& control)
{
    auto& form = static_cast<TForm&>(control);
    page_bounds(Handle(form), 0, 0, form.ClientWidth(), form.ClientHeight(), 0);
    FWidgetset.RequestPaint(form);
}

void TWebWSForm::Show(TForm& form)
{
    page_show_form(Handle(form));
    // The page has this one window, and it is active once shown.
    form.WindowActivated();
}

void TWebWSForm::Hide(TForm& form) { page_hide_form(Handle(form)); }
