// Where Dravolin's start-up time goes: the steps of the platform's start-up
// one by one, each timed, up to the first paint of the window. Prints one
// "phase milliseconds" line a step; startup_bench runs it and reports the
// medians beside the whole-process figures.

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "Forms.h"
#include "QtWidgetset.h"
#include "Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

class PaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) Painted = true;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    auto last = Clock::now();
    const auto phase = [&](const char* name) {
        const auto now = Clock::now();
        std::printf("%s %.2f\n", name, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    TakeOverScreenScaling();
    QApplication qtApplication(argc, argv);
    phase("qt-application");
    QApplication::setStyle("Windows");
    phase("style");
    RegisterFormFont();
    phase("form-face");
    TQtWidgetset widgetset;
    SetWidgetset(&widgetset);
    Application = new TApplication(nullptr, "Dravolin");
    phase("application-and-icon");
    Application->CreateForm(Form1);
    phase("form-read");
    Form1->Show();
    phase("windows-shown");
    PaintWatch watch;
    widgetset.Handle(*Form1)->installEventFilter(&watch);
    while (!watch.Painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    phase("first-paint");
    Free(Application);
    SetWidgetset(nullptr);
    return 0;
}
