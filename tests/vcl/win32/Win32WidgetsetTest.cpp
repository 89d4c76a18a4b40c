// The Win32 widgetset: its text metrics, the native windows following the
// controls, presses in client coordinates, and the loop's error path. Runs
// as a Windows program (under Wine on Linux) on a display.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "window/FormFontMetrics.h"
#include "window/ShapePaintCases.h"
#include "Win32Accessible.h"
#include "Win32Canvas.h"
#include "Win32NativeWindows.h"
#include "Win32Widgetset.h"

namespace {

// Keeps the error boxes instead of showing them.
class RecordingWidgetset : public TWin32Widgetset {
public:
    using TWin32Widgetset::TWin32Widgetset;
    void ShowErrorBox(const std::string& text, const std::string& caption) override
    {
        Boxes.push_back(caption + ": " + text);
    }
    std::vector<std::string> Boxes;
};

struct Win32Widgetset : ::testing::Test {
    Win32Widgetset()
    {
        SetWidgetset(&Widgets);
        Application = new TApplication(nullptr, "C:\\Programs\\Dravolin.exe");
        Application->CreateForm(Form1);
    }
    ~Win32Widgetset() override
    {
        Free(Application);
        SetWidgetset(nullptr);
    }
    HWND Window(const TWinControl& control) const { return Widgets.Handle(control); }
    static LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }
    static std::wstring Text(HWND window)
    {
        wchar_t text[64] = L"";
        GetWindowTextW(window, text, 64);
        return text;
    }
    RecordingWidgetset Widgets{GetModuleHandleW(nullptr)};
};

TEST_F(Win32Widgetset, TheLabelsFitTheirCaptionsInTheFormFont) { ExpectTheLabelsFitTheirCaptionsInTheFormFont(); }

TEST_F(Win32Widgetset, TheWindowsAreTheClassicKindsAtTheirPlaces)
{
    Form1->Show();
    HWND form = Window(*Form1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form), L"Dravolin");
    const LONG_PTR style = Style(form);
    EXPECT_TRUE(style & WS_CAPTION && style & WS_SYSMENU && style & WS_MINIMIZEBOX && style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "a single border cannot be resized";
    RECT outer, client;
    GetWindowRect(form, &outer);
    GetClientRect(form, &client);
    EXPECT_EQ(outer.left, 243);
    EXPECT_EQ(outer.top, 458);
    EXPECT_EQ(client.right, 211);
    EXPECT_EQ(client.bottom, 320);
    EXPECT_EQ(Form1->Width(), outer.right - outer.left);  // the model's outer size is the window's
    EXPECT_EQ(Form1->Height(), outer.bottom - outer.top);

    for (TPanel* panel : {Form1->Panel1, Form1->Panel2}) {
        HWND window = Window(*panel);
        EXPECT_TRUE(Style(window) & WS_BORDER) << panel->Name();
        EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << panel->Name();
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 191);
        EXPECT_EQ(client.bottom, 31);
    }
    for (TRadioButton* option : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4}) {
        HWND window = Window(*option);
        wchar_t className[32] = L"";
        GetClassNameW(window, className, 32);
        EXPECT_STREQ(className, L"Button");
        EXPECT_EQ(Style(window) & BS_TYPEMASK, BS_RADIOBUTTON) << "the model decides the check mark";
        EXPECT_EQ(Text(window).size(), 3u);
        EXPECT_EQ(SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED, option->Checked());
        EXPECT_EQ((Style(window) & WS_TABSTOP) != 0, option->TabStop());
    }
}

// The widgetset contract (window/WidgetsetContract.h) on Windows' windows.
TEST_F(Win32Widgetset, TheWindowsFollowTheModel)
{
    Form1->Show();
    Win32NativeWindows native(Widgets);
    std::string faults;
    for (const std::string& fault : ContractFaults(native, *Form1)) faults += fault + "\n";
    EXPECT_EQ(faults, "");
}

// What a screen reader reads follows the model as it changes, and an object
// a reader still holds after its window went answers as disconnected
// instead of reaching a control that is no more.
TEST_F(Win32Widgetset, AScreenReadersObjectsFollowTheModelAndOutliveTheirWindows)
{
    Form1->Show();
    IAccessible* form = Widgets.Accessible(*Form1);
    auto child = [](long id) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    };
    auto state = [&](IAccessible* object, long id) {
        VARIANT v{};
        EXPECT_EQ(object->get_accState(child(id), &v), S_OK);
        return v.lVal;
    };
    auto name = [](IAccessible* object, long id) {
        VARIANT v{};
        v.vt = VT_I4;
        v.lVal = id;
        BSTR text = nullptr;
        object->get_accName(v, &text);
        std::wstring result = text ? text : L"";
        SysFreeString(text);
        return result;
    };
    const long bar = AccessibleChildId(*Form1->Shape3), option = AccessibleChildId(*Form1->RadioButton2);
    EXPECT_EQ(state(form, bar), 0);
    Form1->Shape3->Brush().SetColor(clRed);
    EXPECT_EQ(state(form, bar), STATE_SYSTEM_CHECKED);
    Form1->Shape3->SetVisible(false);
    EXPECT_EQ(state(form, bar), STATE_SYSTEM_CHECKED | STATE_SYSTEM_INVISIBLE);
    Form1->RadioButton2->SetEnabled(false);
    EXPECT_TRUE(state(form, option) & STATE_SYSTEM_UNAVAILABLE);
    IAccessible* panel = Widgets.Accessible(*Form1->Panel1);
    Form1->lblNormal->SetCaption("5b");
    EXPECT_EQ(name(panel, AccessibleChildId(*Form1->lblNormal)), L"5b");
    // Inside a disabled panel a label is as unavailable as the panel is.
    Form1->Panel1->SetEnabled(false);
    EXPECT_EQ(state(panel, AccessibleChildId(*Form1->lblNormal)), STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE);
    Form1->Panel1->SetEnabled(true);
    VARIANT none{};
    EXPECT_EQ(form->get_accState(child(99), &none), E_INVALIDARG);

    auto* late = Create<TPanel>(Form1);
    late->SetParent(Form1);
    IAccessible* held = Widgets.Accessible(*late);
    held->AddRef();  // as a reader keeps it
    Free(late);
    long count = -1;
    EXPECT_EQ(held->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(held->accDoDefaultAction(child(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
    held->Release();
}

TEST_F(Win32Widgetset, ABorderAndTitleButtonsChangedAfterShowingReachTheWindows)
{
    Form1->Show();
    HWND panel = Window(*Form1->Panel1);
    RECT client;
    Form1->Panel1->SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_FALSE(Style(panel) & WS_BORDER);
    GetClientRect(panel, &client);
    EXPECT_EQ(client.right, 193) << "the border's pixels are client area now";
    Form1->Panel1->SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_TRUE(Style(panel) & WS_BORDER);
    GetClientRect(panel, &client);
    EXPECT_EQ(client.right, 191);

    HWND form = Window(*Form1);
    Form1->SetBorderIcons(biSystemMenu | biMinimize);
    EXPECT_FALSE(Style(form) & WS_MAXIMIZEBOX);
    EXPECT_TRUE(Style(form) & WS_MINIMIZEBOX);
    Form1->SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    EXPECT_TRUE(Style(form) & WS_MAXIMIZEBOX);
}

// A shape paints its pen on its outermost pixels and its brush inside; a
// clear pen leaves the brush the whole shape, a clear brush leaves the
// inside showing the form. Painted as the form's WM_PAINT paints, into a
// bitmap: the face colour, then the graphic controls.
TEST_F(Win32Widgetset, AShapePaintsItsOutlineAndInsideUnlessThePenOrBrushIsClear)
{
    const int width = Form1->ClientWidth(), height = Form1->ClientHeight();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows of 0x00RRGGBB
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * width + x] & 0xFFFFFF; };
    const auto rgb = [](COLORREF c) { return DWORD{GetRValue(c)} << 16 | DWORD{GetGValue(c)} << 8 | GetBValue(c); };
    const DWORD face = rgb(GetSysColor(COLOR_BTNFACE));

    const std::uint32_t colours[] = {face, 0x000000, 0xFF0000, 0xFFFFFF};  // as ShapeColour orders them
    TShape* bar = Form1->Shape1;
    for (const auto& c : kShapePaintCases) {
        bar->Pen().SetStyle(c.Pen);
        bar->Brush().SetStyle(c.Brush);
        bar->Brush().SetColor(c.Fill);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, Widgets.Brush(Form1->Color()));
        {
            TWin32Canvas canvas(dc, Widgets);
            Form1->PaintControls(canvas);
        }
        GdiFlush();
        const auto faults = ShapePaintFaultsOf(c, bar->BoundsRect(), colours, pixel);
        EXPECT_EQ(faults.Count, 0) << c.Name << ":\n" << faults.First;
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The form's face where it has glyphs of the character height asked (under
// Wine: 11, 13 and 16 pixels at 96 pixels per inch), a scalable face at any
// other height: never the glyphs of another size.
TEST_F(Win32Widgetset, TextIsDrawnInGlyphsOfTheCharacterHeightAsked)
{
    const struct {
        int Height;
        bool FormFace;
    } kSizes[] = {{-11, true}, {-13, true}, {-16, true}, {-14, false}, {-17, false}, {-22, false}};
    HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& size : kSizes) {
        SCOPED_TRACE(size.Height);
        TFont font;
        font.SetHeight(size.Height);
        SelectObject(dc, Widgets.Font(font));
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
        wchar_t face[LF_FACESIZE] = L"";
        GetTextFaceW(dc, LF_FACESIZE, face);
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -size.Height) << "drawn from glyphs of another size";
        EXPECT_EQ(std::wstring(face) == L"MS Sans Serif", size.FormFace);
    }
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc);
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// other pixels per inch: the windows take the scaled places and font, the
// form the suggested place, and back at 96 everything is as designed.
TEST_F(Win32Widgetset, WMDpiChangedScalesTheWindowsToTheSuggestedPlaceAndBack)
{
    Form1->Show();
    HWND form = Window(*Form1);
    HWND option = Window(*Form1->RadioButton4), panel = Window(*Form1->Panel2);
    const struct {
        UINT PixelsPerInch;
        RECT Suggested;  // only its place counts: the size follows the client size
        SIZE Client, PanelClient;
        POINT Option;
        LONG FontHeight;
    } kSteps[] = {
        {144, {100, 50, 999, 999}, {317, 480}, {288, 48}, {228, 324}, -17},
        {192, {120, 40, 121, 41}, {422, 640}, {384, 64}, {304, 432}, -22},
        {96, {243, 458, 0, 0}, {211, 320}, {191, 31}, {152, 216}, -11},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.PixelsPerInch);
        RECT suggested = step.Suggested;
        SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(step.PixelsPerInch, step.PixelsPerInch),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT outer, client;
        GetWindowRect(form, &outer);
        GetClientRect(form, &client);
        EXPECT_EQ(outer.left, step.Suggested.left);
        EXPECT_EQ(outer.top, step.Suggested.top);
        EXPECT_EQ(client.right, step.Client.cx);
        EXPECT_EQ(client.bottom, step.Client.cy);
        EXPECT_EQ(Form1->Width(), outer.right - outer.left);  // the model's outer size is the window's
        EXPECT_EQ(Form1->Height(), outer.bottom - outer.top);
        GetClientRect(panel, &client);
        EXPECT_EQ(client.right, step.PanelClient.cx);
        EXPECT_EQ(client.bottom, step.PanelClient.cy);
        RECT place;
        GetWindowRect(option, &place);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, step.Option.x);
        EXPECT_EQ(place.top, step.Option.y);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(option, WM_GETFONT, 0, 0));
        LOGFONTW description{};
        GetObjectW(font, sizeof description, &description);
        EXPECT_EQ(description.lfHeight, step.FontHeight);
        // A label takes its caption's extent in the font the windows show.
        HDC dc = GetDC(form);
        SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, L"C\u00e1todo Com\u00fan", 12, &extent);
        ReleaseDC(form, dc);
        EXPECT_EQ(Form1->Label1->Width(), extent.cx);
        EXPECT_EQ(Form1->Label1->Height(), extent.cy);
    }
    EXPECT_EQ(Form1->Label1->BoundsRect(), Bounds(8, 10, 70, 13));
    EXPECT_EQ(Form1->Label5->BoundsRect(), Bounds(8, 10, 67, 13));
}

TEST_F(Win32Widgetset, APressInAPanelIsInItsClientCoordinates)
{
    Form1->Show();
    std::vector<std::string> hits;
    for (TControl* control : std::initializer_list<TControl*>{Form1->Label1, Form1->Panel1})
        control->SetOnMouseDown([&hits](TObject* sender, TMouseButton, TShiftState, int x, int y) {
            hits.push_back(static_cast<TComponent*>(sender)->Name() + "@" + std::to_string(x) + "," +
                           std::to_string(y));
        });
    HWND panel = Window(*Form1->Panel1);
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 10));  // Label1's top left
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 10));  // just left of it
    EXPECT_EQ(hits, (std::vector<std::string>{"Label1@0,0", "Panel1@7,10"}));
}

TEST_F(Win32Widgetset, AnErrorInAMessageIsReportedAndTheLoopGoesOn)
{
    Form1->Show();
    int presses = 0;
    Form1->Shape1->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) {
        if (++presses == 1) throw Exception("Sin memoria");
        throw EAbort();
    });
    HWND form = Window(*Form1);
    SetCapture(form);
    const LPARAM onShape1 = MAKELPARAM(90, 30);
    PostMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, onShape1);
    PostMessageW(form, WM_RBUTTONDBLCLK, MK_RBUTTON, onShape1);
    PostMessageW(form, WM_CLOSE, 0, 0);
    Application->Run();  // ends with the close
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(Widgets.Boxes, std::vector<std::string>{"Dravolin: Sin memoria"});  // EAbort is silent
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

namespace {

// Read while the screen had 120 pixels per inch, the form is scaled to them;
// its window then opens on a monitor of 96 (the test prefix's), which
// Windows reports once the window exists, and the form takes them: exactly
// its design again.
TEST(Win32WidgetsetOnAnotherMonitor, AFormTakesThePixelsPerInchItsWindowOpensAt)
{
    struct ScreenAt120 : RecordingWidgetset {
        using RecordingWidgetset::RecordingWidgetset;
        int ScreenPixelsPerInch() override { return 120; }
    } widgets{GetModuleHandleW(nullptr)};
    SetWidgetset(&widgets);
    Application = new TApplication(nullptr, "C:\\Programs\\Dravolin.exe");
    Application->CreateForm(Form1);
    EXPECT_EQ(Form1->PixelsPerInch, 120);
    EXPECT_EQ(Form1->ClientWidth(), 264);
    Form1->Show();
    EXPECT_EQ(Form1->PixelsPerInch, 96);
    RECT outer, client;
    GetWindowRect(widgets.Handle(*Form1), &outer);
    GetClientRect(widgets.Handle(*Form1), &client);
    EXPECT_EQ(outer.left, 243);
    EXPECT_EQ(outer.top, 458);
    EXPECT_EQ(client.right, 211);
    EXPECT_EQ(client.bottom, 320);
    EXPECT_EQ(Form1->Shape1->BoundsRect(), Bounds(80, 24, 49, 17));
    EXPECT_EQ(Form1->Label1->BoundsRect(), Bounds(8, 10, 70, 13));
    EXPECT_EQ(Form1->Label5->BoundsRect(), Bounds(8, 10, 67, 13));
    EXPECT_TRUE(widgets.Boxes.empty());
    Free(Application);
    SetWidgetset(nullptr);
}

void PumpMessages()
{
    MSG message;
    for (int round = 0; round < 20; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

TEST_F(Win32Widgetset, MinimiseRestoreAndAnotherWindowDoNotActivateTheFormAgain)
{
    int activations = 0;
    Form1->OnActivate = [&](TObject*) { ++activations; };
    Form1->Show();
    PumpMessages();
    EXPECT_EQ(activations, 1);
    HWND form = Window(*Form1);
    ShowWindow(form, SW_MINIMIZE);
    PumpMessages();
    ShowWindow(form, SW_RESTORE);
    SetForegroundWindow(form);
    PumpMessages();
    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    PumpMessages();
    SetForegroundWindow(form);
    PumpMessages();
    DestroyWindow(other);
    EXPECT_EQ(GetForegroundWindow(), form);
    EXPECT_EQ(activations, 1);
}

}  // namespace
