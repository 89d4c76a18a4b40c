#include "QtPlatform.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "Startup.h"
#include "WinMain.h"

namespace {

const char* gProgram = "Dravolin";
bool gStarting = true;
QtMessageHandler gQtHandler = nullptr;

// The exit code is 0 on every path, and Qt ends the process itself when
// the display cannot be reached at start-up (a fatal message) or when the
// X server or the Wayland compositor goes away under a running window (a
// warning, then exit(1), or a fatal message). Each says what happened in
// one line and exits 0; every other message, fatal ones after start-up
// included, goes on to Qt's own handling.
void ExitQuietlyWhenTheDisplayFails(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("The X11 connection broke") || message.startsWith("The Wayland connection broke")) {
        std::fprintf(stderr, "%s: the connection to the display was lost (%s)\n", gProgram, qPrintable(message));
        std::_Exit(0);
    }
    if (gStarting && type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::_Exit(0);
    }
    gQtHandler(type, context, message);
}

}  // namespace

int RunPlatform(int argc, char** argv, const std::function<std::unique_ptr<TQtWidgetset>()>& makeWidgetset)
{
    const char* program = argc > 0 ? argv[0] : gProgram;
    gProgram = program;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s: no display to open the window on (neither WAYLAND_DISPLAY nor DISPLAY is set)\n",
                     program);
        return 0;
    }
    // The command line is the program's own business, and it reads none of it.
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(program), nullptr};
    TakeOverScreenScaling();
    // A write to a display connection that has just closed must come back
    // as an error Qt reports (and the handler above turns into one line),
    // not as SIGPIPE ending the process silently with 141.
    std::signal(SIGPIPE, SIG_IGN);
    gQtHandler = qInstallMessageHandler(ExitQuietlyWhenTheDisplayFails);
    QApplication qtApplication(qtArgc, qtArgv);
    gStarting = false;
    QApplication::setStyle("Windows");
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFormFont();

    const int exitCode = RunApplication(makeWidgetset(), program, [] {
        return WinMain(nullptr, nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    });
    qInstallMessageHandler(gQtHandler);
    // Everything of ours has ended by now, the windows included. On Wayland
    // the process ends here, before Qt's own teardown: there Qt 6.4's client
    // now and then never returns from QApplication's destructor, its
    // QWaylandDisplay waiting for the Wayland event thread, which waits in
    // wl_display_read_events for another reader of the connection that never
    // reads. The window was gone and the process lived on, asleep. Seen in
    // about one close in thirty (under weston, with a browser busy on the
    // same two cores); the end-to-end tests report such a program with the
    // stacks of its threads.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
