// The baseline for start-up: a bare Qt window with the same seventeen
// widgets at the same places, built in code.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

// Builds every widget up front, shows the window once and stays in Qt's event loop until it
// closes. Seven bars, four options and two panels of two labels each make the seventeen. Each
// child gets the window or its panel as parent, which deletes it, so no pointer is kept.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setStyle("Windows");
    QWidget window;
    window.setWindowTitle("Baseline");
    window.setFixedSize(211, 320);
    window.move(243, 458);
    const QRect bars[] = {{80, 24, 49, 17},  {136, 48, 17, 49}, {136, 128, 17, 49}, {80, 184, 49, 17},
                          {56, 128, 17, 49}, {56, 48, 17, 49},  {80, 104, 49, 17}};
    for (const QRect& r : bars) {
        auto* bar = new QFrame(&window);
        bar->setGeometry(r);
        bar->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Without this the frame leaves its background unpainted and the white set below would not
        // show.
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        bar->setPalette(palette);
    }
    const char* bases[] = {"BIN", "OCT", "DEC", "HEX"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(bases[i], &window);
        // Options start 48 pixels apart, at x 8, 56, 104 and 152, leaving 7 between neighbours.
        option->setGeometry(8 + 48 * i, 216, 41, 17);
        option->setChecked(i == 0);
    }
    const char* texts[][2] = {{"Cátodo Común", "00000000"}, {"Ánodo Común", "11111111"}};
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QFrame(&window);
        panel->setGeometry(8, 240 + 40 * i, 193, 33);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        (new QLabel(QString::fromUtf8(texts[i][0]), panel))->move(9, 11);
        (new QLabel(texts[i][1], panel))->move(89, 11);
    }
    window.show();
    return QApplication::exec();
}
