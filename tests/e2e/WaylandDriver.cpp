#include "WaylandDriver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ConverterLook.h"
#include "ScreenReader.h"

WaylandDriver::WaylandDriver(std::string log, int scale)
    : FX(XSession::Bindings::Off), FCompositor(FX, scale), FScale(scale), FLog(std::move(log))
{
}

WaylandDriver::~WaylandDriver() { FProcess.reset(); }

bool WaylandDriver::Start(const std::vector<std::string>& args) { return Start(DRAVOLIN, args); }

void WaylandDriver::Launch(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    FProcess.reset();
    FBoxOnly = false;
    std::remove(FLog.c_str());
    // Taken for the new one, a window still fading out put the client area
    // where no window is any more: presses went nowhere, and a second start
    // at scale 2 never ended, now and then.
    if (!FCompositor.ShowsNoWindow(std::chrono::seconds(10)))
        throw std::runtime_error("the last program's window still shows 10 s after it ended");
    ParkPointer();
    FProcess = std::make_unique<Process>(argv, FCompositor.SessionEnv(), FLog);
}

bool WaylandDriver::Start(const std::string& program, const std::vector<std::string>& args)
{
    Launch(program, args);
    Image screen;
    const bool shown = WaitFor(
        [&] {
            screen = FX.Screenshot();
            const auto origin = FindClientOrigin(screen, FScale);
            if (origin) FOrigin = *origin;
            return origin.has_value();
        },
        StartUpTime());
    if (!shown) {
        // What the desktop showed and what weston said, beside the program's log.
        FX.SaveScreen(FLog + ".screen.png");
        std::error_code ignored;
        std::filesystem::copy_file(FCompositor.Log(), FLog + ".weston.log",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return shown;
}

// Measured on the screen: the face colour runs from the corner to the
// window's border, right along the top row and down the left column. Once
// the pointer has been parked, the screen is taken as weston shows it after
// the move: a picture taken while weston was still working through a
// click, with the window already repainted, had the pointer drawn over
// the bar it had just pressed (seen about once in a hundred presses with
// a browser busy on the same cores).
Image WaylandDriver::Locate() const
{
    Image screen = FX.Screenshot();
    if (FParked && !PointerParkedOn(screen))
        WaitFor([&] { return PointerParkedOn(screen = FX.Screenshot()); }, std::chrono::seconds(5));
    if (const auto origin = FindClientOrigin(screen, FScale)) FOrigin = *origin;
    return screen;
}

// The box's error icon is red, and so are a lit bar and the program's icon
// in the window's title bar; weston places the box over the window or
// beside it. So red anywhere but in the bars and the window's title bar is
// the box, and any red where there is no form.
std::optional<bool> WaylandDriver::ErrorBoxUp() const
{
    const Image screen = Locate();
    const auto inBarOrTitle = [&](int x, int y) {
        if (FBoxOnly) return false;
        if (y < FOrigin.Y && y >= FOrigin.Y - 40 * FScale && x >= FOrigin.X - 8 * FScale &&
            x < FOrigin.X + (kClientWidth + 8) * FScale)
            return true;
        return std::any_of(std::begin(kBars), std::end(kBars), [&](const Bar& bar) {
            return x >= FOrigin.X + bar.Left * FScale && x < FOrigin.X + (bar.Left + bar.Width) * FScale &&
                   y >= FOrigin.Y + bar.Top * FScale && y < FOrigin.Y + (bar.Top + bar.Height) * FScale;
        });
    };
    int red = 0;
    for (int y = 0; y < screen.Height; ++y)
        for (int x = 0; x < screen.Width; ++x) {
            const Rgb c = screen.At(x, y);
            red += IsErrorRed(c) && !inBarOrTitle(x, y);
        }
    return red > kErrorIconPixels * FScale * FScale;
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
void WaylandDriver::ParkPointer() const
{
    FX.MoveTo({640, 34});
    FParked = true;
}

// The pointer's arrow has a white edge (at scale 2 drawn smoothed, nearly
// white); weston's panel round its parking place is dark, with no light
// pixel of its own.
bool WaylandDriver::PointerParkedOn(const Image& screen)
{
    int light = 0;
    for (int y = 28; y < 60; ++y)
        for (int x = 636; x < 656; ++x) {
            const Rgb c = screen.At(x, y);
            light += std::min({c.R, c.G, c.B}) >= 200;
        }
    return light >= 4;
}

void WaylandDriver::Click(Point at, int button, int count)
{
    FX.Click(ScreenPoint(at), button, count);
    ParkPointer();
}

void WaylandDriver::Press(Point at, int button)
{
    FParked = false;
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

void WaylandDriver::Maximise() { Click({ClientArea().Width - 38, -15}); }

// The close button sits at the title bar's right end, above the client
// area's right edge.
void WaylandDriver::Close() { Click({kClientWidth - 14, -15}); }

int WaylandDriver::WaitForExit(std::chrono::milliseconds timeout) { return FProcess ? FProcess->Wait(timeout) : -1; }

std::string WaylandDriver::Output() const { return ReadTextFile(FLog); }

std::string WaylandDriver::WhyItDidNotEnd() const
{
    if (!FProcess) return "";
    return FX.SaveScreen(FLog + "-screen.png") + "weston wrote:\n" + ReadTextFile(FCompositor.Log()) +
           FProcess->Where();
}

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

// At scale 2 the labels show the face Text draws (see there), whose metrics
// are not the bitmap face's: each label is as large as its text in it.
Driver::ScreenReading WaylandDriver::ReadAsAScreenReader()
{
    return ReadThroughAtSpi(SessionEnv(), "dravolin-wayland-at-" + std::to_string(FScale), FScale == 1 ? nullptr : this);
}
