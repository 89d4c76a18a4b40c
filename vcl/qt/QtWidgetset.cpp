#include "QtWidgetset.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <cmath>
#include <map>

#include "ExtCtrls.h"
#include "Forms.h"
#include "QtAccessible.h"
#include "QtIcon.h"
#include "QtWSControls.h"
#include "QtWindows.h"
#include "Resources.h"
#include "StdCtrls.h"

namespace {
constexpr char kFormFontFace[] = "MS Sans Serif";
// Debian's fonts-wine: a face with the same metrics, bitmaps only.
constexpr char kFormFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
// Where a face has no glyphs of the size asked, text is drawn in this one:
// fontconfig gives the face metric-compatible with Arial (Liberation Sans
// on Debian), the scalable face closest in widths and line height to
// "MS Sans Serif" among those a Debian desktop has.
constexpr char kScalableFace[] = "Arial";
// The dynamic property that names a widget's control.
constexpr char kControlProperty[] = "control";

double gScaleFactor = 1.0;

// The face that has glyphs at this character height in device pixels: the
// face itself when it is scalable or has bitmaps of that size, else the
// scalable one. A bitmap face's glyphs of the right size have an ascent of
// the height asked (the form face's bitmaps: 11, 13 and 16); Qt would
// otherwise draw the nearest bitmaps, small and far apart at any other size.
QString FaceAt(const QString& face, int pixelSize)
{
    static std::map<std::pair<QString, int>, QString> chosen;
    const auto key = std::make_pair(face, pixelSize);
    if (const auto found = chosen.find(key); found != chosen.end()) return found->second;
    QFont font(face);
    font.setPixelSize(pixelSize);
    const bool fits = QFontDatabase::isSmoothlyScalable(QFontInfo(font).family()) ||
                      QFontMetrics(font).ascent() == pixelSize;
    return chosen[key] = fits ? face : QString(kScalableFace);
}
}  // namespace

void TakeOverScreenScaling()
{
    bool valid = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&valid);
    if (valid && factor > 0) gScaleFactor = factor;
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void RegisterFormFont()
{
    if (QFontInfo(QFont(kFormFontFace)).family() == kFormFontFace) return;
    if (QFontDatabase::addApplicationFont(kFormFontFile) < 0)
        qWarning("%s is missing and %s cannot be loaded: the system's substitute is used", kFormFontFace,
                 kFormFontFile);
}

TQtWidgetset::TQtWidgetset()
{
    RegisterWindowClass<TWinControl>(std::make_unique<TQtWSWinControl>(*this));
    RegisterWindowClass<TPanel>(std::make_unique<TQtWSPanel>(*this));
    RegisterWindowClass<TRadioButton>(std::make_unique<TQtWSRadioButton>(*this));
    RegisterWindowClass<TForm>(std::make_unique<TQtWSForm>(*this));
    RegisterWindowClass<TGraphicControl>(std::make_unique<TQtWSGraphicControl>());
    QAccessible::installFactory(AccessibleFactory);
}

TQtWidgetset::~TQtWidgetset() { QAccessible::removeFactory(AccessibleFactory); }

TQtGraphicHandle::TQtGraphicHandle(QAccessibleInterface* accessible)
    : FId(QAccessible::registerAccessibleInterface(accessible))
{
}

TQtGraphicHandle::~TQtGraphicHandle() { QAccessible::deleteAccessibleInterface(FId); }

QAccessibleInterface* TQtGraphicHandle::Accessible() const { return QAccessible::accessibleInterface(FId); }

QFont TQtWidgetset::ToQFont(const TFont& font)
{
    // The character height in pixels; the forms here store it negative.
    const int pixelSize = std::max(1, std::abs(font.Height()));
    // Where the desktop scales the window itself (a Wayland output's scale
    // reaches Qt as a device pixel ratio), the glyphs are drawn that many
    // times larger: the face must have glyphs of the size drawn.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int devicePixels = static_cast<int>(std::lround(pixelSize * (screen ? screen->devicePixelRatio() : 1.0)));
    QFont qfont(FaceAt(QString::fromStdString(font.Name()), devicePixels));
    qfont.setPixelSize(pixelSize);
    qfont.setBold(font.Style() & fsBold);
    qfont.setItalic(font.Style() & fsItalic);
    qfont.setUnderline(font.Style() & fsUnderline);
    qfont.setStrikeOut(font.Style() & fsStrikeOut);
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

QColor TQtWidgetset::ToQColor(TColor color)
{
    const TColor rgb = ClassicColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Xft.dpi as Qt reads it, times the global factor Qt would have applied.
int TQtWidgetset::ScreenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return static_cast<int>(std::lround((screen ? screen->logicalDotsPerInch() : 96) * gScaleFactor));
}

// X11 window managers maximise only a window they may also resize (openbox
// drops maximising for a window whose size hints fix its size, and honours
// no _NET_WM_STATE request for it). On Wayland the window's own title bar
// asks, and the window lifts its fixed size while it is maximised.
bool TQtWidgetset::CanMaximiseFixedSize() const { return QGuiApplication::platformName() == "wayland"; }

TSize TQtWidgetset::TextExtent(const TFont& font, const std::string& text)
{
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

QWidget* TQtWidgetset::Handle(const TWinControl& control)
{
    const auto* handle = static_cast<const TQtWindowHandle*>(control.Handle());
    return handle ? handle->Widget.data() : nullptr;
}

TWinControl* TQtWidgetset::ControlOf(const QWidget* widget)
{
    return widget ? static_cast<TWinControl*>(widget->property(kControlProperty).value<void*>()) : nullptr;
}

void TQtWidgetset::MarkAsWindowOf(QWidget& widget, TWinControl& control)
{
    widget.setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
}

QAccessibleInterface* TQtWidgetset::Accessible(const TControl& control)
{
    const auto* handle = static_cast<const TQtHandle*>(control.Handle());
    return handle ? handle->Accessible() : nullptr;
}

void TQtWidgetset::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void TQtWidgetset::RunLoop() { QApplication::exec(); }

void TQtWidgetset::Quit() { QCoreApplication::quit(); }

void TQtWidgetset::ShowErrorBox(const std::string& text, const std::string& caption)
{
    // Application-modal: every window of the program is blocked while it is up,
    // and the focus goes back where it was when it closes.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.exec();
}

TIcon TQtWidgetset::LoadApplicationIcon(const std::string& name)
{
    const auto file = FindModuleResource("ICON", name);
    if (!file) return {};
    const QIcon icon = IconFromFile(*file);
    if (icon.isNull()) return {};
    return {std::make_shared<QIcon>(icon)};
}
