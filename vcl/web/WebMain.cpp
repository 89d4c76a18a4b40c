// The platform's start-up in the browser, and the page's events coming in.
//
// The page runs main (WebProgramMain.cpp) itself, once Dravolin.wasm is
// compiled, the form's face is loaded (shell/web/start.js holds a run
// dependency until then, so text measures right from the first layout) and
// the page's first frame is on the screen. RunPlatform installs the
// widgetset, makes the application (a TRunningApplication that is never
// freed) and calls WinMain as every platform does; Application->Run shows
// the form and the widgetset's RunLoop returns at once, because the
// browser's own event loop is the loop. main then returns with the runtime
// kept alive (emscripten's default), and the widgetset and the application
// stay installed for the page's life: the events below reach them. Nothing
// blocks and nothing polls.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>

#include "Forms.h"
#include "Startup.h"
#include "StdCtrls.h"
#include "WebPlatform.h"
#include "WebWidgetset.h"
#include "WinMain.h"

namespace {

TWebWidgetset* gWidgetset = nullptr;

// Whatever escapes an event must not unwind into the page's script, where
// a C++ exception is only a number.
template <class Work>
void Deliver(Work&& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Dravolin: an event failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Dravolin: an event failed\n");
    }
}

TShiftState Shift(int modifiers) { return static_cast<TShiftState>(modifiers); }

TMouseButton Button(int button)
{
    return button == 2 ? TMouseButton::mbRight : button == 1 ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
}

}  // namespace

extern "C" {

// button: 0 left, 1 middle, 2 right (the DOM's numbering); shift: TShiftState bits.
EMSCRIPTEN_KEEPALIVE void web_mouse_down(int handle, int button, int shift, int x, int y)
{
    Deliver([&] {
        if (TWinControl* control = gWidgetset ? gWidgetset->Window(handle) : nullptr)
            control->DeliverMouseDown(Button(button), Shift(shift), x, y);
    });
}

// A press of a button on an option, numbered as above.
EMSCRIPTEN_KEEPALIVE void web_option_press(int handle, int button)
{
    Deliver([&] {
        if (auto* option = dynamic_cast<TRadioButton*>(gWidgetset ? gWidgetset->Window(handle) : nullptr))
            option->UserPress(Button(button));
    });
}

EMSCRIPTEN_KEEPALIVE void web_option_click(int handle)
{
    Deliver([&] {
        if (auto* option = dynamic_cast<TRadioButton*>(gWidgetset ? gWidgetset->Window(handle) : nullptr))
            option->UserClick();
    });
}

EMSCRIPTEN_KEEPALIVE void web_focus(int handle)
{
    Deliver([&] {
        if (TWinControl* control = gWidgetset ? gWidgetset->Window(handle) : nullptr) control->FocusGained();
    });
}

// key: 0 Tab, 1 left, 2 right, 3 up, 4 down. Returns whether the form took
// it; what it leaves, the browser does.
EMSCRIPTEN_KEEPALIVE int web_dialog_key(int handle, int key, int shift)
{
    int handled = 0;
    Deliver([&] {
        TWinControl* control = gWidgetset ? gWidgetset->Window(handle) : nullptr;
        TForm* form = control ? control->ParentForm() : nullptr;
        if (form) handled = form->DialogKey(static_cast<TDialogKey>(key), Shift(shift));
    });
    return handled;
}

EMSCRIPTEN_KEEPALIVE void web_activate(int handle)
{
    Deliver([&] {
        if (auto* form = dynamic_cast<TForm*>(gWidgetset ? gWidgetset->Window(handle) : nullptr))
            form->WindowActivated();
    });
}

// Assistive technology's action on a control's element, windowed or graphic.
EMSCRIPTEN_KEEPALIVE void web_accessible_press(int handle)
{
    Deliver([&] {
        if (!gWidgetset) return;
        TControl* control = gWidgetset->Graphic(handle);
        if (!control) control = gWidgetset->Window(handle);
        if (control) control->AccessiblePress();
    });
}

// The page's pixels changed under a window (the device pixel ratio, with
// the page's zoom): it is painted again in the next frame.
EMSCRIPTEN_KEEPALIVE void web_repaint(int handle)
{
    Deliver([&] {
        if (TWinControl* control = gWidgetset ? gWidgetset->Window(handle) : nullptr)
            gWidgetset->RequestPaint(*control);
    });
}

// The page gives a form other pixels per inch (a touch screen's form takes
// the room it has): the form scales to them where it is, as a desktop
// form does when its monitor's setting changes.
EMSCRIPTEN_KEEPALIVE void web_pixels_per_inch(int handle, int pixelsPerInch)
{
    Deliver([&] {
        if (auto* form = dynamic_cast<TForm*>(gWidgetset ? gWidgetset->Window(handle) : nullptr))
            form->PixelsPerInchChanged(pixelsPerInch, form->BoundsRect());
    });
}

}  // extern "C"

int RunPlatform(const std::function<std::unique_ptr<TWebWidgetset>()>& makeWidgetset)
{
    return ExitCodeOf("Dravolin", [&] {
        // The page's whole life: never freed, as main returns into the
        // browser's loop and the events above keep reaching both.
        new TRunningApplication(makeWidgetset(), "Dravolin");
        gWidgetset = &static_cast<TWebWidgetset&>(Widgetset());
        return WinMain(nullptr, nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    });
}
