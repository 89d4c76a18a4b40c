#pragma once
// What every widgetset's windows show of the model, read back from the
// toolkit's own windows (NativeWindows): each windowed control has a window
// in its parent's, at its place in the parent's client area, its client
// area inside its border as large as the model's, shown and enabled as the
// model says, and no window is there that no control has; an option shows
// its caption and check mark and is a tab stop as the model says; the
// form's title is its caption.
// And it stays so after every change the model makes: a move, a check, a
// hide, a disable, a new caption, another parent, a border taken away, a
// control made after the form was shown, controls freed.
//
// ContractFaults reads the form's own controls as they are, then makes the
// changes on two bordered panels and two options of its own, so the form's
// controls and their handlers are never touched, and frees them. The form's
// caption is changed and put back. The Qt and Win32 widgetset tests run it,
// and so does every platform's test-only build given --contract
// (ProbeWidgetset.h), the page's included.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "../Printers.h"

// A windowed control's window as its toolkit shows it.
struct TNativeWindow {
    bool Exists = false;
    std::uintptr_t Parent = 0;  // the parent's window (NativeWindows::Window)
    TRect Bounds;               // in the parent's client area
    TRect Client;               // its client area, from its window's corner
    bool Shown = false;         // its own flag: its parents may be hidden
    bool Enabled = false;
    bool TabStop = false;
    bool Checked = false;  // an option's
    std::string Text;      // an option's caption
};

class NativeWindows {
public:
    virtual ~NativeWindows() = default;
    // The toolkit's window of a windowed control, as a number that is the
    // same for the same window; 0 where it has none.
    virtual std::uintptr_t Window(const TWinControl& control) = 0;
    virtual TNativeWindow Read(const TWinControl& control) = 0;
    // The windows directly inside the control's, whoever made them.
    virtual std::vector<std::uintptr_t> Children(const TWinControl& control) = 0;
    // The title the toolkit shows for the form.
    virtual std::string Title(const TForm& form) = 0;
};

// A toolkit's reader over its widgetset, whose Handle(control) is the
// control's window: a pointer, or the page's number.
template <class Widgetset>
class NativeWindowsOf : public NativeWindows {
public:
    explicit NativeWindowsOf(Widgetset& widgets) : FWidgets(widgets) {}

    std::uintptr_t Window(const TWinControl& control) override
    {
        const auto handle = FWidgets.Handle(control);
        if constexpr (std::is_pointer_v<decltype(handle)>)
            return reinterpret_cast<std::uintptr_t>(handle);
        else
            return static_cast<std::uintptr_t>(handle);
    }

protected:
    Widgetset& FWidgets;
};

namespace widgetset_contract {

inline std::string Place(const TRect& r)
{
    std::ostringstream out;
    PrintTo(r, &out);
    return out.str();
}

inline std::string Yes(bool value) { return value ? "yes" : "no"; }

// The faults of one control's window, and of its windowed children's.
inline void Check(NativeWindows& native, const TWinControl& control, const std::string& step,
                  std::vector<std::string>& faults)
{
    const std::string who = step + ": " + control.ClassName() + " \"" + control.Caption() + "\" ";
    const TNativeWindow w = native.Read(control);
    if (!w.Exists) {
        faults.push_back(who + "has no window");
        return;
    }
    auto same = [&](const std::string& what, const std::string& shown, const std::string& model) {
        if (shown != model) faults.push_back(who + what + " " + shown + ", not " + model);
    };
    const TRect client = control.ClientRect();
    if (const TWinControl* parent = control.Parent()) {
        if (w.Parent != native.Window(*parent)) faults.push_back(who + "is not in its parent's window");
        same("is at", Place(w.Bounds), Place(control.BoundsRect()));
        // As wide a border on each side.
        const int border = (control.Width() - client.Width()) / 2;
        same("has its client area at", Place(w.Client), Place(Bounds(border, border, client.Width(), client.Height())));
        same("shown:", Yes(w.Shown), Yes(control.Visible()));
    } else {
        // A form's frame is the desktop's: only the client area's size counts.
        same("has a client area of", Place(Bounds(0, 0, w.Client.Width(), w.Client.Height())), Place(client));
    }
    same("enabled:", Yes(w.Enabled), Yes(control.Enabled()));
    std::vector<std::uintptr_t> shown = native.Children(control), model;
    for (const TControl* child : control.Controls())
        if (const auto* windowed = dynamic_cast<const TWinControl*>(child)) model.push_back(native.Window(*windowed));
    std::sort(shown.begin(), shown.end());
    std::sort(model.begin(), model.end());
    if (shown != model)
        faults.push_back(who + "holds " + std::to_string(shown.size()) + " windows, its windowed controls " +
                         std::to_string(model.size()) + " (or others)");
    if (const auto* option = dynamic_cast<const TRadioButton*>(&control)) {
        same("shows", "\"" + w.Text + "\"", "\"" + option->Caption() + "\"");
        same("checked:", Yes(w.Checked), Yes(option->Checked()));
        same("a tab stop:", Yes(w.TabStop), Yes(option->TabStop()));
    }
    for (const TControl* child : control.Controls())
        if (const auto* windowed = dynamic_cast<const TWinControl*>(child)) Check(native, *windowed, step, faults);
}

inline void CheckAll(NativeWindows& native, const TForm& form, const std::string& step,
                     std::vector<std::string>& faults)
{
    Check(native, form, step, faults);
    if (native.Title(form) != form.Caption())
        faults.push_back(step + ": the title is \"" + native.Title(form) + "\", not \"" + form.Caption() + "\"");
}

}  // namespace widgetset_contract

// What the toolkit's windows show otherwise than the model says, one line
// each, with the step it showed after; none when they follow it. FORM is
// shown.
inline std::vector<std::string> ContractFaults(NativeWindows& native, TForm& form)
{
    using widgetset_contract::CheckAll;
    std::vector<std::string> faults;
    CheckAll(native, form, "as shown", faults);

    // On panels of their own: options on the form would join its group.
    auto* panel = Create<TPanel>(&form);
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    panel->SetBounds(8, 8, 120, 60);
    panel->SetParent(&form);
    auto* other = Create<TPanel>(&form);
    other->SetBorderStyle(TBorderStyle::bsSingle);
    other->SetBounds(130, 8, 70, 40);
    other->SetParent(&form);
    // Put back whatever happens: the form is the program's.
    const std::string caption = form.Caption();
    struct PutBack {
        TForm& Form;
        const std::string& Caption;
        TPanel* Panels[2];
        void Now()
        {
            for (TPanel*& panel : Panels) {
                Free(panel);  // takes the options on it along
                panel = nullptr;
            }
            Form.SetCaption(Caption);
        }
        ~PutBack() { Now(); }
    } putBack{form, caption, {other, panel}};
    auto* uno = Create<TRadioButton>(&form);
    uno->SetCaption("Uno");
    uno->SetBounds(4, 4, 50, 17);
    uno->SetParent(panel);
    auto* dos = Create<TRadioButton>(&form);
    dos->SetCaption("Dos");
    dos->SetBounds(4, 30, 50, 17);
    dos->SetParent(panel);
    CheckAll(native, form, "made after the form was shown", faults);

    using Step = void (*)(TPanel& other, TRadioButton& uno, TRadioButton& dos, TForm& form);
    const struct {
        const char* Name;
        Step Change;
    } kSteps[] = {
        {"moved", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetBounds(60, 20, 45, 20); }},
        {"checked", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetChecked(true); }},
        {"the other checked", [](TPanel&, TRadioButton&, TRadioButton& dos, TForm&) { dos.SetChecked(true); }},
        {"hidden", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetVisible(false); }},
        {"shown again", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetVisible(true); }},
        {"disabled", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetEnabled(false); }},
        {"enabled again", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetEnabled(true); }},
        {"renamed", [](TPanel&, TRadioButton& uno, TRadioButton&, TForm&) { uno.SetCaption("\xC3\x9Anico"); }},
        {"the form renamed", [](TPanel&, TRadioButton&, TRadioButton&, TForm& form) { form.SetCaption("Otra"); }},
        {"onto the other panel", [](TPanel& other, TRadioButton& uno, TRadioButton&, TForm&) {
             uno.SetBounds(2, 2, 50, 17);
             uno.SetParent(&other);
         }},
        {"that panel moved", [](TPanel& other, TRadioButton&, TRadioButton&, TForm&) { other.SetLeft(140); }},
        {"that panel's border taken away",
         [](TPanel& other, TRadioButton&, TRadioButton&, TForm&) { other.SetBorderStyle(TBorderStyle::bsNone); }},
        {"that panel disabled", [](TPanel& other, TRadioButton&, TRadioButton&, TForm&) { other.SetEnabled(false); }},
        {"that panel enabled again",
         [](TPanel& other, TRadioButton&, TRadioButton&, TForm&) { other.SetEnabled(true); }},
        {"that panel hidden", [](TPanel& other, TRadioButton&, TRadioButton&, TForm&) { other.SetVisible(false); }},
    };
    for (const auto& step : kSteps) {
        step.Change(*other, *uno, *dos, form);
        CheckAll(native, form, step.Name, faults);
    }
    putBack.Now();
    CheckAll(native, form, "its own controls freed", faults);
    return faults;
}
