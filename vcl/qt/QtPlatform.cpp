#include "QtPlatform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "Startup.h"
#include "WinMain.h"

namespace {

// Qt ends the process when it cannot reach the display; the program's exit
// code is 0 on every path, so that failure says what failed and exits 0.
void ExitQuietlyOnDisplayFailure(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::_Exit(0);
}

}  // namespace

int RunPlatform(int argc, char** argv, const std::function<std::unique_ptr<TQtWidgetset>()>& makeWidgetset)
{
    const char* program = argc > 0 ? argv[0] : "Dravolin";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s: no display to open the window on (DISPLAY is not set)\n", program);
        return 0;
    }
    // The command line is the program's own business, and it reads none of it.
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(program), nullptr};
    TakeOverScreenScaling();
    const QtMessageHandler previousHandler = qInstallMessageHandler(ExitQuietlyOnDisplayFailure);
    QApplication qtApplication(qtArgc, qtArgv);
    qInstallMessageHandler(previousHandler);
    QApplication::setStyle("Windows");
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFormFont();

    return RunApplication(makeWidgetset(), program,
                          [] { return WinMain(nullptr, nullptr, const_cast<char*>(""), SW_SHOWNORMAL); });
}
