// The Qt widgetset's windows in a real X session with a window manager:
// what only a framed window on a screen shows. The window manager's own
// frame extents and the screen's pixels are the oracles.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "ConverterLook.h"
#include "QtWidgetset.h"
#include "Unit1.h"
#include "XSession.h"

namespace {

// Filled in QtOnX::SetUp and emptied in its TearDown, so it is null outside the test run; the
// fixture uses it without a check.
std::unique_ptr<XSession> gSession;

struct QtWindow : ::testing::Test {
    QtWindow()
    {
        // The widgetset goes in before the application and its form are made, and comes out only
        // after Free(Application), so both spend their whole life with Widgets installed.
        SetWidgetset(&Widgets);
        Application = new TApplication(nullptr);
        Application->CreateForm(Form1);
    }
    ~QtWindow() override
    {
        Free(Application);
        SetWidgetset(nullptr);
    }
    // Polls with Qt's events delivered in between.
    static bool Until(const std::function<bool()>& condition)
    {
        // No event loop runs during a test, so Qt's events are processed before each check;
        // without that, the window manager's answers and the repaints the conditions wait for
        // would not be handled.
        return WaitFor([&] {
            QApplication::processEvents();
            return condition();
        });
    }
    unsigned long WindowId() const { return Widgets.Handle(*Form1)->winId(); }
    Image Client() const
    {
        // The geometry is asked for anew at each call, because the window manager may have moved
        // the window. After the crop, pixel 0,0 is the client area's corner, so a control's Left
        // and Top index the image directly.
        const auto client = gSession->WindowGeometry(WindowId());
        return gSession->Screenshot().Crop(client.X, client.Y, kClientWidth, kClientHeight);
    }
    TQtWidgetset Widgets;
};

TEST_F(QtWindow, OnceFramedTheFormsOuterSizeIsItsClientAreaAndTheFrame)
{
    Form1->Show();
    XSession::Extents frame{};
    ASSERT_TRUE(Until([&] {
        try {
            frame = gSession->FrameExtents(WindowId());
        } catch (const std::exception&) {
            // A failed query counts as not framed yet, and the polling goes on.
            return false;
        }
        // The Top check keeps an all-zero frame from passing, when an outer size still equal to
        // the client size would satisfy both sums.
        return frame.Top > 0 && Form1->Width() == kClientWidth + frame.Left + frame.Right &&
               Form1->Height() == kClientHeight + frame.Top + frame.Bottom;
    })) << "outer " << Form1->Width() << "x" << Form1->Height() << ", frame " << frame.Left << "," << frame.Top
        << "," << frame.Right << "," << frame.Bottom;
    EXPECT_EQ(Form1->ClientWidth(), kClientWidth);
    EXPECT_EQ(Form1->ClientHeight(), kClientHeight);
    const auto client = gSession->WindowGeometry(WindowId());
    // The model's place is the frame's corner: a client area at 105,130 inside a frame of 5 left
    // and 30 top means Left 100 and Top 100.
    EXPECT_EQ(client.X - frame.Left, Form1->Left());
    EXPECT_EQ(client.Y - frame.Top, Form1->Top());
}

TEST_F(QtWindow, APanelsBorderChangedAfterShowingShowsAndGoes)
{
    Form1->Show();
    // The panel's top left pixel belongs to its border when it has one, and to its face otherwise.
    const int left = Form1->Panel1->Left(), top = Form1->Panel1->Top();
    ASSERT_TRUE(Until([&] { return Client().At(left, top) == kBlack; })) << "the single border is drawn";
    Form1->Panel1->SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_TRUE(Until([&] { return Client().At(left, top) == kFace; })) << "no border";
    Form1->Panel1->SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_TRUE(Until([&] { return Client().At(left, top) == kBlack; })) << "the border is back";
}

// The X session and Qt on it, made only when tests run (not when they are listed).
class QtOnX : public ::testing::Environment {
public:
    void SetUp() override
    {
        gSession = std::make_unique<XSession>();
        for (const std::string& variable : gSession->Env()) {
            // Splits at the first equals sign, so "A=b=c" sets A to "b=c"; an entry without one
            // names a variable to remove.
            const auto equals = variable.find('=');
            if (equals == std::string::npos)
                unsetenv(variable.c_str());
            else
                setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        // Set after the session's variables, so it wins over them, and before QApplication, which
        // reads the platform when constructed.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        QApplication::setStyle("Windows");
        RegisterFormFont();
    }
    void TearDown() override
    {
        // Qt closes its connection to the display before the session goes away.
        FApplication.reset();
        gSession.reset();
    }

private:
    // QApplication keeps references to these, so they are members declared before it and destroyed
    // after it.
    int FArgc = 1;
    char FName[16] = "qt_window_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApplication;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtOnX);
    return RUN_ALL_TESTS();
}
