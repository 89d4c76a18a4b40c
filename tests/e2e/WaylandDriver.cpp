#include "WaylandDriver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ConverterLook.h"

WaylandDriver::WaylandDriver(std::string log, int scale)
    : FX(XSession::Bindings::Off), FScale(scale), FLog(std::move(log))
{
    char dir[] = "/tmp/wayland-XXXXXX";  // mkdtemp makes it 0700, as Wayland wants
    if (!mkdtemp(dir)) throw std::runtime_error("cannot make a runtime folder for weston");
    FRuntimeDir = dir;
    FSocket = "dravolin-" + std::to_string(getpid());
    // weston's whole output stayed black, with nothing in its log, about one
    // start in fifteen while another suite ran on the same two cores: its
    // X11 window had been mapped while openbox was still starting, and
    // waited unmapped (XSession::ManagesAWindow, which the session now
    // waits for). A desktop that is not up in 15 s all the same is started
    // again, up to three times, each new start logged to the test's output.
    std::string logs;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::filesystem::remove(FRuntimeDir + "/" + FSocket);
        FCompositor = std::make_unique<Process>(
            std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + FSocket,
                                     "--scale=" + std::to_string(scale), "--width=" + std::to_string(1280 / scale),
                                     "--height=" + std::to_string(1024 / scale)},
            std::vector<std::string>{"DISPLAY=" + FX.Display(), "XDG_RUNTIME_DIR=" + FRuntimeDir, "WAYLAND_DISPLAY"},
            FRuntimeDir + "/weston.log");
        // The desktop is up once weston shows its background: until its
        // shell is ready, weston keeps its output black.
        if (WaitFor([&] { return std::filesystem::exists(FRuntimeDir + "/" + FSocket); }, std::chrono::seconds(30)) &&
            WaitFor([&] { return FX.Screenshot().At(600, 600) != kBlack; }, std::chrono::seconds(15)))
            return;
        FCompositor.reset();
        std::fprintf(stderr, "weston showed no desktop in 15 s (start %d); starting it again\n", attempt);
        logs += "attempt " + std::to_string(attempt) + ":\n" + ReadTextFile(FRuntimeDir + "/weston.log");
    }
    std::filesystem::remove_all(FRuntimeDir);
    throw std::runtime_error("weston showed no desktop in three starts:\n" + logs);
}

WaylandDriver::~WaylandDriver()
{
    FProcess.reset();
    FCompositor.reset();
    std::filesystem::remove_all(FRuntimeDir);
}

bool WaylandDriver::Start(const std::vector<std::string>& args) { return Start(DRAVOLIN, args); }

std::vector<std::string> WaylandDriver::SessionEnv() const
{
    std::vector<std::string> env;
    for (const std::string& entry : FX.Env())
        if (entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
    env.insert(env.end(), {"DISPLAY", "XDG_RUNTIME_DIR=" + FRuntimeDir, "WAYLAND_DISPLAY=" + FSocket,
                           "QT_QPA_PLATFORM=wayland"});
    return env;
}

void WaylandDriver::EndCompositor()
{
    kill(FCompositor->Pid(), SIGTERM);
    FCompositor->Wait(std::chrono::seconds(10));
}

bool WaylandDriver::Start(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    FProcess.reset();
    std::remove(FLog.c_str());
    ParkPointer();
    FProcess = std::make_unique<Process>(argv, SessionEnv(), FLog);
    Image screen;
    const bool shown = WaitFor(
        [&] {
            screen = FX.Screenshot();
            const auto origin = FindClientOrigin(screen);
            if (origin) FOrigin = *origin;
            return origin.has_value();
        },
        StartUpTime());
    if (!shown) {
        // What the desktop showed and what weston said, beside the program's log.
        QImage(screen.Pixels.data(), screen.Width, screen.Height, screen.Width * 3, QImage::Format_RGB888)
            .save(QString::fromStdString(FLog + ".screen.png"));
        std::error_code ignored;
        std::filesystem::copy_file(FRuntimeDir + "/weston.log", FLog + ".weston.log",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return shown;
}

// The first bar's outline: a black run as long as the bar is wide, white
// or red inside; the client area's corner lies where the layout puts it
// from there.
std::optional<Point> WaylandDriver::FindClientOrigin(const Image& screen) const
{
    const Bar& bar = kBars[0];
    const int width = bar.Width * FScale, height = bar.Height * FScale;
    for (int y = 0; y + height < screen.Height; ++y)
        for (int x = 1; x + width < screen.Width; ++x) {
            if (screen.At(x, y) != kBlack || screen.At(x - 1, y) == kBlack) continue;
            bool run = true;
            for (int i = 0; run && i < width; ++i) run = screen.At(x + i, y) == kBlack;
            if (!run || screen.At(x + width, y) == kBlack || screen.At(x, y + height - 1) != kBlack) continue;
            const Rgb inside = screen.At(x + FScale, y + FScale);
            if (inside == kWhite || inside == kRed) return Point{x - bar.Left * FScale, y - bar.Top * FScale};
        }
    return std::nullopt;
}

// Measured on the screen: the face colour runs from the corner to the
// window's border, right along the top row and down the left column.
Image WaylandDriver::Locate() const
{
    Image screen = FX.Screenshot();
    if (const auto origin = FindClientOrigin(screen)) FOrigin = *origin;
    return screen;
}

Driver::Area WaylandDriver::ClientArea() const
{
    const Image screen = Locate();
    int width = 0, height = 0;
    while (FOrigin.X + width < screen.Width && screen.At(FOrigin.X + width, FOrigin.Y) == kFace) ++width;
    while (FOrigin.Y + height < screen.Height && screen.At(FOrigin.X, FOrigin.Y + height) == kFace) ++height;
    return {FOrigin.X, FOrigin.Y, width / FScale, height / FScale};
}

Image WaylandDriver::Client() const
{
    const Image device = Locate().Crop(FOrigin.X, FOrigin.Y, kClientWidth * FScale, kClientHeight * FScale);
    Image client{kClientWidth, kClientHeight, {}};
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            const Rgb c = device.At(x * FScale, y * FScale);
            client.Pixels.insert(client.Pixels.end(), {static_cast<unsigned char>(c.R),
                                                       static_cast<unsigned char>(c.G),
                                                       static_cast<unsigned char>(c.B)});
        }
    return client;
}

Point WaylandDriver::ScreenPoint(Point at) const
{
    return {FOrigin.X + at.X * FScale + FScale / 2, FOrigin.Y + at.Y * FScale + FScale / 2};
}

// weston draws the pointer into the screen's pixels (Xvfb's own pointer is
// never in a screenshot), and leaves it where it last was inside weston's
// window: after a press is over it rests on weston's panel along the top,
// where no window goes (below openbox's title bar of weston's window).
void WaylandDriver::ParkPointer() const { FX.MoveTo({640, 34}); }

void WaylandDriver::Click(Point at, int button, int count)
{
    FX.Click(ScreenPoint(at), button, count);
    ParkPointer();
}

void WaylandDriver::Press(Point at, int button)
{
    FX.MoveTo(ScreenPoint(at));
    FX.Press(button);
}

void WaylandDriver::Release(Point at, int button)
{
    FX.MoveTo(ScreenPoint(at));
    FX.Release(button);
    ParkPointer();
}

void WaylandDriver::Key(const std::string& keys) { FX.Key(keys); }

// The close button sits at the title bar's right end, above the client
// area's right edge.
void WaylandDriver::Close() { Click({kClientWidth - 14, -15}); }

int WaylandDriver::WaitForExit(std::chrono::milliseconds timeout) { return FProcess ? FProcess->Wait(timeout) : -1; }

std::string WaylandDriver::Output() const { return ReadTextFile(FLog); }

// The form's font as Qt draws it at this device pixel ratio. At 1 that is
// "MS Sans Serif" at 11 pixels; at 2 its glyphs would be 22 device pixels
// high, a size the face has no bitmaps of, so the face to expect is the
// scalable one with its metrics, Arial's (fontconfig's Liberation Sans).
const Image& WaylandDriver::Text(const std::string& text)
{
    if (const auto found = FTexts.find(text); found != FTexts.end()) return found->second;
    QFont font(FScale == 1 ? "MS Sans Serif" : "Arial");
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString string = QString::fromUtf8(text.c_str());
    const int width = metrics.horizontalAdvance(string), height = metrics.height();
    QImage image(width * FScale, height * FScale, QImage::Format_RGB888);
    image.setDevicePixelRatio(FScale);
    image.fill(QColor(kFace.R, kFace.G, kFace.B));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), string);
    painter.end();
    Image out{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x * FScale, y * FScale);
            out.Pixels.insert(out.Pixels.end(), {static_cast<unsigned char>(qRed(c)),
                                                 static_cast<unsigned char>(qGreen(c)),
                                                 static_cast<unsigned char>(qBlue(c))});
        }
    return FTexts.emplace(text, std::move(out)).first->second;
}
