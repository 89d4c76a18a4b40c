/*
 * Drives the Qt program in an X session as a user would, and reads back what it shows. Start
 * launches the process and finds its window; FWindow then anchors the geometry calls, so they need
 * a successful Start first. Clicks, presses and batches go from client to screen coordinates,
 * while Client crops the same area out of a screenshot. Text draws the expected look of a string
 * with Qt itself, for comparison with such pixels.
 */
#include "QtDriver.h"

#include <cstdio>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ConverterLook.h"
#include "ScreenReader.h"

QtDriver::QtDriver(std::string log, const std::string& screen, XSession::Bindings bindings, XSession::Bus bus)
    : FX(bindings, screen, bus), FBindings(bindings), FLog(std::move(log))
{
}

bool QtDriver::Start(const std::vector<std::string>& args) { return Start(DRAVOLIN, args); }

bool QtDriver::Start(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> environment = FX.Env();
    environment.insert(environment.end(), env.begin(), env.end());
    // Destroying the earlier Process ends and reaps that run before its log is removed, and before
    // the search below, which its old window could otherwise satisfy.
    FProcess.reset();
    FWindow = 0;
    FBoxOnly = false;
    // Process opens the log for appending, so without this Output would also return the text of
    // earlier runs.
    std::remove(FLog.c_str());
    FProcess = std::make_unique<Process>(argv, environment, FLog);
    // Its window is there within a second as a rule. It once took over ten
    // and once never came, with nothing in the log: openbox had not finished
    // starting (XSession::ManagesAWindow, which the session now waits for).
    if (!WaitFor([&] { return !FX.Windows("Dravolin").empty(); }, StartUpTime())) return false;
    FWindow = FX.Windows("Dravolin").front();
    return true;
}

// openbox frames the window: the X window is the client area.
Driver::Area QtDriver::ClientArea() const
{
    const auto g = FX.WindowGeometry(FWindow);
    return {g.X, g.Y, g.Width, g.Height};
}

std::optional<Point> QtDriver::FramePlace() const
{
    const auto client = FX.WindowGeometry(FWindow);
    const auto frame = FX.FrameExtents(FWindow);
    // With the client area at 101,120 and a frame 1 wide at the left and 20 high at the top, the
    // frame's corner is 100,100.
    return Point{client.X - frame.Left, client.Y - frame.Top};
}

Point QtDriver::ScreenPoint(Point at) const
{
    const auto client = FX.WindowGeometry(FWindow);
    return {client.X + at.X, client.Y + at.Y};
}

Image QtDriver::Client() const
{
    const Area area = ClientArea();
    return FX.Screenshot().Crop(area.X, area.Y, area.Width, area.Height);
}

Image QtDriver::Client(int width, int height) const
{
    // Only the window's origin is read here; the size is the caller's, whatever size the window
    // has now.
    const Point origin = ScreenPoint({0, 0});
    return FX.Screenshot().Crop(origin.X, origin.Y, width, height);
}

void QtDriver::Click(Point at, int button, int count) { FX.Click(ScreenPoint(at), button, count); }

void QtDriver::Press(Point at, int button)
{
    // A button press carries no place of its own: it lands where the pointer is, so the move comes
    // first.
    FX.MoveTo(ScreenPoint(at));
    FX.Press(button);
}

void QtDriver::Release(Point at, int button)
{
    FX.MoveTo(ScreenPoint(at));
    FX.Release(button);
}

void QtDriver::Key(const std::string& keys) { FX.Key(keys); }

// The client origin is read once for the whole batch, so its places count from where the window
// stood at the start.
void QtDriver::Play(const std::vector<Input>& input) { FX.Play(input, ScreenPoint({0, 0}), FLog + ".xdo"); }

std::string QtDriver::CannotPlay() const
{
    if (FBindings == XSession::Bindings::Off) return "";
    return "openbox binds the buttons in this session, and the X server hands the program a release that comes "
           "while openbox holds a press at the pointer's next place";
}

void QtDriver::Maximise()
{
    FX.RequestMaximised(FWindow, true);
    // The negative y lies above the client area, within the frame.
    Click({kClientWidth / 2, -10}, 1, 2);  // the title bar
}

void QtDriver::Close()
{
    // Alt+F4 closes a window only through a key binding of the window manager, so a session
    // without openbox's bindings sends a close request instead.
    if (FBindings == XSession::Bindings::Openbox)
        FX.Key("alt+F4");
    else
        FX.RequestClose(FWindow);
}

int QtDriver::WaitForExit(std::chrono::milliseconds timeout) { return FProcess ? FProcess->Wait(timeout) : -1; }

std::string QtDriver::Output() const { return ReadTextFile(FLog); }

std::string QtDriver::WhyItDidNotEnd() const
{
    if (!FProcess) return "";
    return FX.SaveScreen(FLog + "-screen.png") + FProcess->Where();
}

// The form's font as anyone would ask Qt for it: the face by name, its
// character height in pixels, no smoothing, black on the classic face colour.
const Image& QtDriver::Text(const std::string& text)
{
    // Each text is drawn once; the reference returned points into the cache, not at a copy.
    if (const auto found = FTexts.find(text); found != FTexts.end()) return found->second;
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString string = QString::fromUtf8(text.c_str());
    QImage image(metrics.horizontalAdvance(string), metrics.height(), QImage::Format_RGB888);
    image.fill(QColor(kFace.R, kFace.G, kFace.B));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline as its y, so the ascent puts the top of the line at row 0.
    painter.drawText(0, metrics.ascent(), string);
    painter.end();
    Image out{image.width(), image.height(), {}};
    // QImage pads its scan lines to four bytes, and Image has no padding. A width of 5 uses 15
    // bytes of a 16-byte line, so the rows are copied one at a time.
    for (int y = 0; y < image.height(); ++y)
        out.Pixels.insert(out.Pixels.end(), image.constScanLine(y), image.constScanLine(y) + image.width() * 3);
    return FTexts.emplace(text, std::move(out)).first->second;
}

void MakeTheFormFaceKnown()
{
    // QFontInfo tells the face Qt really matched, which is another one when the requested face is
    // not installed.
    if (QFontInfo(QFont("MS Sans Serif")).family() == "MS Sans Serif") return;
    if (QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf") < 0)
        qFatal("the face MS Sans Serif is missing: install fonts-wine");
}

Driver::ScreenReading QtDriver::ReadAsAScreenReader() { return ReadThroughAtSpi(FX.Env(), "dravolin"); }
