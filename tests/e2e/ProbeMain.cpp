// The platform's start-up of the Qt test-only builds, with the probe widgetset.
// Builds with PROBE_START_THROWS fail at start-up instead, when the window
// is first shown: 1 throws what is not an Exception, 2 an EAbort. Builds
// with PROBE_TOGGLE_ON_ACTIVATE press the top bar at each activation, so
// that the labels show every time OnActivate fires. Each takes the probe's
// arguments (ProbeWidgetset.h).

#include "ProbeWidgetset.h"
#include "QtPlatform.h"
#include "QtWSControls.h"
#include "Unit1.h"
#include "../vcl/qt/QtNativeWindows.h"

std::unique_ptr<NativeWindows> ProbeNativeWindows(TWidgetset& widgets)
{
    return std::make_unique<QtNativeWindows>(static_cast<TQtWidgetset&>(widgets));
}

namespace {

class TProbeFormClass : public TQtWSForm {
public:
    using TQtWSForm::TQtWSForm;
    void Show(TForm& form) override
    {
#if PROBE_START_THROWS == 1
        throw 42;
#elif PROBE_START_THROWS == 2
        throw EAbort();
#endif
#ifdef PROBE_TOGGLE_ON_ACTIVATE
        if (&form == Form1 && !FWrapped) {
            FWrapped = true;
            form.OnActivate = [activate = form.OnActivate](TObject* sender) {
                Form1->Shape1MouseDown(sender, TMouseButton::mbLeft, 0, 0, 0);
                activate(sender);
            };
        }
#endif
        TQtWSForm::Show(form);
    }

private:
    [[maybe_unused]] bool FWrapped = false;  // read only by the builds that press on activation
};

class TStartupProbe : public TProbeWidgetset<TQtWidgetset> {
public:
    TStartupProbe() { RegisterWindowClass<TForm>(std::make_unique<TProbeFormClass>(*this)); }
};

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) ProbeArguments(argv[i]);
    return RunPlatform(argc, argv, [] { return std::make_unique<TStartupProbe>(); });
}
