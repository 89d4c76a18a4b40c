// The Qt widgetset's text metrics and the window it builds, on Qt's
// offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>

#include "Printers.h"
#include "QtIcon.h"
#include "QtNativeWindows.h"
#include "QtWidgetset.h"
#include "Resources.h"
#include "Unit1.h"
#include "window/FormFontMetrics.h"
#include "window/ShapePaintCases.h"

namespace {

struct QtWidgetset : ::testing::Test {
    QtWidgetset()
    {
        SetWidgetset(&Widgets);
        Application = new TApplication(nullptr);
        Application->CreateForm(Form1);
    }
    ~QtWidgetset() override
    {
        Free(Application);
        SetWidgetset(nullptr);
    }
    TQtWidgetset Widgets;
};

TEST_F(QtWidgetset, TheLabelsFitTheirCaptionsInTheFormFont) { ExpectTheLabelsFitTheirCaptionsInTheFormFont(); }

TEST_F(QtWidgetset, TheWindowsFollowTheControls)
{
    Form1->Show();
    QWidget* window = Widgets.Handle(*Form1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Dravolin");
    EXPECT_EQ(window->size(), QSize(211, 320));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a single border cannot be resized";
    for (TRadioButton* option : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4}) {
        auto* button = static_cast<QRadioButton*>(Widgets.Handle(*option));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), option->Caption());
        EXPECT_EQ(button->geometry(), QRect(option->Left(), option->Top(), 41, 17));
        EXPECT_EQ(button->isChecked(), option == Form1->RadioButton1);
        EXPECT_EQ(button->font().family(), "MS Sans Serif");
        EXPECT_EQ(button->font().pixelSize(), 11);
    }
    // A click on HEX goes through the object model's group.
    static_cast<QRadioButton*>(Widgets.Handle(*Form1->RadioButton4))->click();
    EXPECT_TRUE(static_cast<QRadioButton*>(Widgets.Handle(*Form1->RadioButton4))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton*>(Widgets.Handle(*Form1->RadioButton1))->isChecked());
    EXPECT_EQ(Widgets.Handle(*Form1->RadioButton1)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Widgets.Handle(*Form1->RadioButton4)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(Form1->lblNegado->Caption(), "ff");
    EXPECT_EQ(Widgets.Handle(*Form1->Panel1)->geometry(), QRect(8, 240, 193, 33));
}

// The widgetset contract (window/WidgetsetContract.h) on Qt's widgets.
TEST_F(QtWidgetset, TheWindowsFollowTheModelAfterTheyAreShown)
{
    Form1->Show();
    QtNativeWindows native(Widgets);
    std::string faults;
    for (const std::string& fault : ContractFaults(native, *Form1)) faults += fault + "\n";
    EXPECT_EQ(faults, "");
}

// A bar's description for a screen reader lives exactly as long as the
// bar is in a window: none before the form is shown, one whose parent is
// the window it is in, and an id that no longer answers once it has left.
TEST_F(QtWidgetset, AGraphicControlsDescriptionLivesWhileItIsInAWindow)
{
    TShape* bar = Form1->Shape1;
    EXPECT_EQ(TQtWidgetset::Accessible(*bar), nullptr);
    Form1->Show();
    QAccessibleInterface* shown = TQtWidgetset::Accessible(*bar);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), TQtWidgetset::Accessible(*Form1));
    const QAccessible::Id id = QAccessible::uniqueId(shown);

    bar->SetParent(Form1->Panel1);
    EXPECT_EQ(TQtWidgetset::Accessible(*bar), shown);  // the same, in another window
    EXPECT_EQ(shown->parent(), TQtWidgetset::Accessible(*Form1->Panel1));
    bar->SetParent(nullptr);
    EXPECT_EQ(TQtWidgetset::Accessible(*bar), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    bar->SetParent(Form1);
    ASSERT_NE(TQtWidgetset::Accessible(*bar), nullptr);
    EXPECT_EQ(TQtWidgetset::Accessible(*bar)->text(QAccessible::Name).toStdString(), bar->AccessibleName());
}

// The form's client area as Qt paints it.
QImage Painted(TQtWidgetset& widgets)
{
    return widgets.Handle(*Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A shape paints its pen on its outermost pixels and its brush inside, each
// in copy mode over whatever is below; a clear pen leaves the brush the
// whole shape, a clear brush leaves the inside showing the form.
TEST_F(QtWidgetset, AShapePaintsItsOutlineAndInsideUnlessThePenOrBrushIsClear)
{
    Form1->Show();
    const std::uint32_t colours[] = {0xD4D0C8, 0x000000, 0xFF0000, 0xFFFFFF};  // as ShapeColour orders them
    TShape* bar = Form1->Shape1;
    for (const auto& c : kShapePaintCases) {
        bar->Pen().SetStyle(c.Pen);
        bar->Brush().SetStyle(c.Brush);
        bar->Brush().SetColor(c.Fill);
        const QImage image = Painted(Widgets);
        const auto faults = ShapePaintFaultsOf(c, bar->BoundsRect(), colours,
                                               [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; });
        EXPECT_EQ(faults.Count, 0) << c.Name << ":\n" << faults.First;
    }
}

// A panel with a single border and no bevel: one pixel of the frame colour
// round it, the face colour right inside.
TEST_F(QtWidgetset, APanelShowsItsSingleBorderAndNoBevel)
{
    Form1->Show();
    const QImage image = Painted(Widgets);
    const QRect panel(8, 240, 193, 33);
    for (const QPoint& p : {panel.topLeft(), panel.topRight(), panel.bottomLeft(), panel.bottomRight(),
                            QPoint(panel.center().x(), panel.top()), QPoint(panel.left(), panel.center().y())})
        EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    for (const QPoint& p : {panel.topLeft() + QPoint(1, 1), panel.bottomRight() - QPoint(1, 1),
                            QPoint(panel.center().x(), panel.top() + 1), QPoint(panel.left() + 1, panel.center().y())})
        EXPECT_EQ(image.pixel(p), qRgb(212, 208, 200)) << p.x() << "," << p.y();
}

// The start-up decodes the icon itself; Qt's own icon reader is the oracle.
TEST(QtIcon, ThePaletteIconDecodesAsQtsReaderDecodesIt)
{
    const auto file = FindModuleResource("ICON", "MAINICON");
    ASSERT_TRUE(file);
    const QImage ours = IconFromFile(*file).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage qts;
    ASSERT_TRUE(qts.loadFromData(file->data(), static_cast<int>(file->size()), "ICO"));
    qts = qts.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ours.size(), QSize(32, 32));
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = ours.pixel(x, y), b = qts.pixel(x, y);
            transparent += qAlpha(a) == 0;
            EXPECT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            if (qAlpha(b)) {
                EXPECT_EQ(a, b) << x << "," << y;
            }
        }
    EXPECT_GT(transparent, 0) << "the mask is applied";

    // A file cut short decodes to nothing rather than reading past its end.
    const std::vector<unsigned char> cut(file->begin(), file->begin() + 100);
    EXPECT_TRUE(IconFromFile(cut).isNull());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle("Windows");
    RegisterFormFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
