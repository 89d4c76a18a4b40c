// The library's rules, with no display.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FakeWidgetset.h"
#include "Printers.h"
#include "window/ShapePaintCases.h"
#include "Forms.h"
#include "Startup.h"

namespace {

struct Model : ::testing::Test {
    HeadlessApplication App;
    TForm* Form = Create<TForm>(Application);

    // A control the form owns, placed on `parent`.
    template <class T>
    T* Child(TWinControl* parent)
    {
        T* control = Create<T>(Form);
        control->SetParent(parent);
        return control;
    }
    // A control the form owns, with a name, on no parent.
    template <class T>
    T* Named(const char* name)
    {
        T* control = Create<T>(Form);
        control->SetName(name);
        return control;
    }
};

TEST_F(Model, AnOptionFiresOnClickOnlyWhenItBecomesChecked)
{
    Form->SetVisible(true);  // as when shown: a hidden form's options take no click
    std::vector<std::string> clicks;
    std::vector<TRadioButton*> options;
    for (const char* name : {"A", "B", "C"}) {
        auto* option = Create<TRadioButton>(Form);
        option->SetName(name);
        option->SetParent(Form);
        option->SetOnClick([&clicks, option](TObject*) {
            // The group is already updated when the click arrives.
            int checked = 0;
            for (TControl* c : option->Parent()->Controls()) checked += static_cast<TRadioButton*>(c)->Checked();
            EXPECT_EQ(checked, 1);
            clicks.push_back(option->Name());
        });
        options.push_back(option);
    }
    options[0]->UserClick();
    options[0]->UserClick();  // already checked: nothing
    options[2]->UserClick();
    options[2]->SetChecked(false);  // unchecking fires nothing
    options[1]->SetLoading(true);
    options[1]->SetChecked(true);  // never while a form is being read
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(options[1]->TabStop());
    EXPECT_FALSE(options[0]->TabStop());
}

TEST_F(Model, OptionsOnAnotherParentFormAnotherGroup)
{
    auto* panel = Child<TPanel>(Form);
    auto* onForm = Child<TRadioButton>(Form);
    auto* onPanel = Child<TRadioButton>(panel);
    onForm->SetChecked(true);
    onPanel->SetChecked(true);
    EXPECT_TRUE(onForm->Checked());
}

TEST_F(Model, OnActivateFiresWhenTheFocusEntersAFormThatWasNotTheLastActive)
{
    int first = 0, second = 0;
    Form->SetOnActivate([&](TObject*) { ++first; });
    TForm* other = Create<TForm>(Application);
    other->SetOnActivate([&](TObject*) { ++second; });
    Form->WindowActivated();
    Form->WindowActivated();  // back from another application, or restored
    EXPECT_EQ(first, 1);
    other->WindowActivated();
    Form->WindowActivated();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(Model, ALabelFitsItsCaptionKeepingItsLeftEdge)
{
    auto* label = Child<TLabel>(Form);
    label->SetBounds(88, 10, 23, 13);
    label->SetCaption("00000000");
    EXPECT_EQ(label->BoundsRect(), Bounds(88, 10, 48, 13));
    label->SetCaption("7");
    EXPECT_EQ(label->BoundsRect(), Bounds(88, 10, 6, 13));
    label->SetCaption("");
    EXPECT_EQ(label->BoundsRect(), Bounds(88, 10, 6, 13));  // one space: the line keeps its height
}

TEST_F(Model, APressGoesToTheTopmostGraphicControlInsideTheClientArea)
{
    Form->SetVisible(true);  // as when shown: a hidden form takes no press
    auto* panel = Child<TPanel>(Form);
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    std::vector<std::string> hits;
    auto add = [&](const char* name, TRect bounds) {
        auto* shape = Create<TShape>(Form);
        shape->SetName(name);
        shape->SetParent(panel);
        shape->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        shape->SetOnMouseDown([&hits, name](TObject*, TMouseButton, TShiftState, int x, int y) {
            hits.push_back(std::string(name) + "@" + std::to_string(x) + "," + std::to_string(y));
        });
        return shape;
    };
    add("below", Bounds(0, 0, 10, 10));
    TShape* above = add("above", Bounds(5, 5, 10, 10));
    panel->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        hits.push_back("panel@" + std::to_string(x) + "," + std::to_string(y));
    });
    // Client coordinates: the widgetset has taken the border off.
    panel->DeliverMouseDown(TMouseButton::mbLeft, 0, 0, 0);
    panel->DeliverMouseDown(TMouseButton::mbLeft, 0, 6, 6);
    panel->DeliverMouseDown(TMouseButton::mbLeft, 0, 15, 15);
    above->SetVisible(false);
    panel->DeliverMouseDown(TMouseButton::mbLeft, 0, 6, 6);
    panel->DeliverMouseDown(TMouseButton::mbLeft, 0, 29, 29);
    EXPECT_EQ(hits, (std::vector<std::string>{"below@0,0", "above@1,1", "panel@15,15", "below@6,6", "panel@29,29"}));
}

// Records what graphic controls paint.
struct RecordingCanvas : TCanvas {
    std::vector<std::string> Calls;
    static std::string Hex(TColor c)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c) & 0xFFFFFFFF);
        return text;
    }
    void SetViewport(const TRect& r) override
    {
        Calls.push_back("viewport " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
                        std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
    }
    void FillSolid(const TRect& r, TColor color) override
    {
        Calls.push_back("fill " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) +
                        "x" + std::to_string(r.Height()) + " " + Hex(color));
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        Calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text + " " + Font.Name());
    }
};

// A canvas of pixels, as a widgetset's: each fill replaces what it covers.
struct PixelCanvas : TCanvas {
    static constexpr int kWidth = 51, kHeight = 19;
    std::vector<TColor> Pixels = std::vector<TColor>(kWidth * kHeight, clBtnFace);
    TColor At(int x, int y) const { return Pixels[y * kWidth + x]; }
    void SetViewport(const TRect&) override {}
    void TextOut(int, int, const std::string&) override {}
    void FillSolid(const TRect& r, TColor color) override
    {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) Pixels[y * kWidth + x] = color;
    }
};

// The rule every widgetset's canvas draws a shape by, on the cases each of
// them is checked against in its own pixels: a bar 49 by 17 on the face,
// with a ring of face round it that nothing touches.
TEST(Canvas, ARectangleIsItsPenOnTheOutermostPixelsAndItsBrushInsideUnlessEitherIsClear)
{
    const auto colour = [](TColor c) { return static_cast<std::uint32_t>(c); };
    const std::uint32_t colours[] = {colour(clBtnFace), colour(clBlack), colour(clRed), colour(clWhite)};  // as ShapeColour orders them
    const TRect bar{1, 1, 50, 18};
    for (const auto& c : kShapePaintCases) {
        PixelCanvas canvas;
        canvas.Pen.SetStyle(c.Pen);
        canvas.Brush.SetStyle(c.Brush);
        canvas.Brush.SetColor(c.Fill);
        canvas.Rectangle(bar.Left, bar.Top, bar.Right, bar.Bottom);
        const auto faults = ShapePaintFaultsOf(c, bar, colours, [&](int x, int y) { return colour(canvas.At(x, y)); });
        EXPECT_EQ(faults.Count, 0) << c.Name << ":\n" << faults.First;
    }
    // A pen wider than half the rectangle is all of it, and draws nothing outside.
    PixelCanvas canvas;
    canvas.Pen.SetWidth(10);
    const TRect small{1, 1, 11, 6};
    canvas.Rectangle(small.Left, small.Top, small.Right, small.Bottom);
    for (int y = 0; y < PixelCanvas::kHeight; ++y)
        for (int x = 0; x < PixelCanvas::kWidth; ++x)
            EXPECT_EQ(canvas.At(x, y), small.Contains({x, y}) ? clBlack : clBtnFace) << x << "," << y;
}

TEST_F(Model, TheParentPaintsItsGraphicControlsInTheirOwnCoordinates)
{
    auto* panel = Child<TPanel>(Form);
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    auto* shape = Child<TShape>(panel);
    shape->SetBounds(80, 24, 49, 17);
    shape->Brush().SetColor(clRed);
    auto* label = Child<TLabel>(panel);
    label->SetLeft(8);
    label->SetCaption("ab");
    RecordingCanvas canvas;
    panel->PaintControls(canvas);
    // Client coordinates: the widgetset's canvas puts them inside the border.
    // The shape: its outline's top, bottom and sides in the pen's colour,
    // then its inside in the brush's.
    EXPECT_EQ(canvas.Calls, (std::vector<std::string>{"viewport 80,24 49x17", "fill 0,0 49x1 000000",
                                                      "fill 0,16 49x1 000000", "fill 0,1 1x15 000000",
                                                      "fill 48,1 1x15 000000", "fill 1,1 47x15 0000FF",
                                                      "viewport 8,0 12x13", "fill 0,0 12x13 FF00000F",
                                                      "text 0,0 ab MS Sans Serif"}));
}

TEST_F(Model, EachChangeReachesTheNativeWindowAsExactlyItsOwnSetter)
{
    auto* panel = Named<TPanel>("P");
    auto* option = Named<TRadioButton>("O");
    auto& notices = App.Widgets.Notices;
    // Nothing reaches a window that does not exist yet.
    panel->SetParent(Form);
    panel->SetColor(clRed);
    EXPECT_TRUE(notices.empty());

    Form->HandleNeeded();
    option->SetParent(Form);
    panel->SetParent(nullptr);
    notices.clear();
    const std::vector<std::string> kMade{"create P", "font P",    "colour P",  "enabled P", "text P",
                                         "bounds P", "tabstop P", "visible P", "border P"};
    const struct {
        const char* What;
        std::function<void()> Change;
        std::vector<std::string> Notices;
    } kChanges[] = {
        {"joins a shown form", [&] { panel->SetParent(Form); }, kMade},
        {"visible", [&] { panel->SetVisible(false); }, {"visible P"}},
        {"enabled", [&] { panel->SetEnabled(false); }, {"enabled P"}},
        {"colour", [&] { panel->SetColor(clWhite); }, {"colour P"}},
        {"font", [&] { panel->FontToChange().SetHeight(-13); }, {"font P"}},
        {"place", [&] { panel->SetLeft(5); }, {"bounds P"}},
        {"the same place", [&] { panel->SetLeft(5); }, {}},
        {"caption", [&] { panel->SetCaption("x"); }, {"text P"}},
        {"border", [&] { panel->SetBorderStyle(TBorderStyle::bsSingle); }, {"border P"}},
        {"checked", [&] { option->SetChecked(true); }, {"tabstop O", "checked O"}},
        // The option takes the form's colour; the panel has its own.
        {"form's colour", [&] { Form->SetColor(clWhite); }, {"colour ", "colour O"}},
        {"off every window", [&] { panel->SetParent(nullptr); }, {"destroy P"}},
    };
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.What);
        notices.clear();
        change.Change();
        EXPECT_EQ(notices, change.Notices);
    }
}

// Records when its destructor runs, next to the widgetset's notices.
struct TRecordingPanel : TPanel {
    using TPanel::TPanel;
    ~TRecordingPanel() override { Notices->push_back("destructor " + Name()); }
    std::vector<std::string>* Notices = nullptr;
};

TEST_F(Model, TheNativeWindowGoesBeforeAnyDestructorRuns)
{
    Form->HandleNeeded();
    auto* panel = Named<TRecordingPanel>("P");
    panel->SetParent(Form);
    panel->Notices = &App.Widgets.Notices;
    App.Widgets.Notices.clear();
    Free(panel);
    ASSERT_FALSE(App.Widgets.Notices.empty());
    EXPECT_EQ(App.Widgets.Notices.front(), "destroy P");
    EXPECT_EQ(App.Widgets.Notices[1], "destructor P");
}

TEST_F(Model, DestroyingAnOwnerDestroysWhatItOwnsAndAParentItsChildren)
{
    auto* panel = Child<TPanel>(Form);
    Child<TLabel>(panel);
    EXPECT_EQ(Form->Components().size(), 2u);
    Free(panel);
    EXPECT_EQ(Form->Components().size(), 0u);  // the label went with its parent
    EXPECT_TRUE(Form->Controls().empty());
}

TEST_F(Model, StartUpErrorsGoToTheErrorBoxAndEAbortIsSilentOnlyInTheLoop)
{
    try {
        throw EAbort();
    } catch (...) {
        Application->HandleException(Form);
    }
    EXPECT_TRUE(App.Widgets.ErrorBoxes.empty());
    EAbort abort;
    Application->ShowException(&abort);
    EXPECT_EQ(App.Widgets.ErrorBoxes, (std::vector<ErrorBox>{{"Operation aborted", "Dravolin"}}));
}

TEST_F(Model, AnAssignedOnExceptionTakesTheReportInstead)
{
    std::string seen;
    Application->OnException = [&](TObject*, Exception* error) { seen = error->Message(); };
    try {
        throw std::runtime_error("low level");
    } catch (...) {
        Application->HandleException(Form);
    }
    EXPECT_EQ(seen, "low level");
    EXPECT_TRUE(App.Widgets.ErrorBoxes.empty());
}

// ---- what assistive technology reads and does ----

TEST_F(Model, TheAccessibleNameIsItsOwnElseItsLabelsCaptionElseItsCaption)
{
    auto* panel = Child<TPanel>(Form);
    panel->SetCaption("Panel1");
    auto* label = Child<TLabel>(panel);
    label->SetCaption("Cátodo Común");
    auto* option = Child<TRadioButton>(Form);
    option->SetCaption("BIN");
    auto* shape = Child<TShape>(Form);

    EXPECT_EQ(panel->AccessibleName(), "Panel1");
    label->SetFocusControl(panel);
    EXPECT_EQ(panel->AccessibleName(), "Cátodo Común");
    EXPECT_EQ(panel->AccessibleLabel(), label);
    label->SetCaption("Ánodo Común");
    EXPECT_EQ(panel->AccessibleName(), "Ánodo Común");
    panel->SetAccessibleName("own");
    EXPECT_EQ(panel->AccessibleName(), "own");
    EXPECT_EQ(option->AccessibleName(), "BIN");
    EXPECT_EQ(shape->AccessibleName(), "");
    shape->SetAccessibleName("Segmento a");
    EXPECT_EQ(shape->AccessibleName(), "Segmento a");

    const std::pair<TControl*, TAccessibleRole> kRoles[] = {
        {Form, TAccessibleRole::arWindow},          {panel, TAccessibleRole::arGrouping},
        {label, TAccessibleRole::arStaticText},     {option, TAccessibleRole::arRadioButton},
        {shape, TAccessibleRole::arGraphic}};
    for (const auto& [control, role] : kRoles) EXPECT_EQ(control->AccessibleRole(), role) << control->ClassName();

    Free(panel);  // takes the label with it
    auto* other = Create<TPanel>(Form);
    auto* outside = Create<TLabel>(Form);
    outside->SetFocusControl(other);
    Free(other);
    EXPECT_EQ(outside->FocusControl(), nullptr) << "a label never names a destroyed control";
}

// The whole description each bridge translates: one row per kind of
// control and per state that changes it.
TEST_F(Model, WhatAScreenReaderIsToldOfEachKindOfControlIsDecidedHere)
{
    using R = TAccessibleRole;
    using A = TAccessibleAction;
    Form->SetCaption("Dravolin");
    Form->SetVisible(true);
    auto* panel = Child<TPanel>(Form);
    auto* caption = Child<TLabel>(panel);
    caption->SetCaption("Cátodo Común");
    caption->SetFocusControl(panel);
    auto* code = Child<TLabel>(panel);
    code->SetCaption("00000000");
    auto* checked = Child<TRadioButton>(Form);
    checked->SetCaption("BIN");
    checked->SetChecked(true);
    auto* unchecked = Child<TRadioButton>(Form);
    unchecked->SetCaption("OCT");
    auto* bar = Child<TShape>(Form);
    bar->SetAccessibleRole(R::arToggleButton);
    bar->SetAccessibleName("Segmento a");
    auto* lit = Child<TShape>(Form);
    lit->SetAccessibleRole(R::arToggleButton);
    lit->SetAccessibleName("Segmento b");
    lit->SetAccessibleChecked(true);
    auto* picture = Child<TShape>(Form);
    auto* hidden = Child<TShape>(Form);
    hidden->SetVisible(false);
    auto* offPanel = Child<TPanel>(Form);
    offPanel->SetEnabled(false);
    auto* inOffPanel = Child<TLabel>(offPanel);
    inOffPanel->SetCaption("x");

    struct Row {
        TControl* Control;
        TAccessibleDescription Expected;
    };
    const Row rows[] = {
        {Form, {.Role = R::arWindow, .Name = "Dravolin"}},
        {panel, {.Role = R::arGrouping, .Name = "Cátodo Común", .LabelledBy = caption}},
        {caption, {.Role = R::arStaticText, .Name = "Cátodo Común", .ReadOnly = true, .LiveText = true,
                   .LabelFor = panel}},
        {code, {.Role = R::arStaticText, .Name = "00000000", .ReadOnly = true, .LiveText = true}},
        {checked, {.Role = R::arRadioButton, .Name = "BIN", .Checkable = true, .Checked = true, .Focusable = true,
                   .DefaultAction = A::aaCheck}},
        {unchecked, {.Role = R::arRadioButton, .Name = "OCT", .Checkable = true, .Focusable = true,
                     .DefaultAction = A::aaCheck}},
        {bar, {.Role = R::arToggleButton, .Name = "Segmento a", .Checkable = true, .DefaultAction = A::aaCheck}},
        {lit, {.Role = R::arToggleButton, .Name = "Segmento b", .Checkable = true, .Checked = true,
               .DefaultAction = A::aaUncheck}},
        {picture, {.Role = R::arGraphic, .Name = ""}},
        {hidden, {.Role = R::arGraphic, .Name = "", .Invisible = true}},
        {offPanel, {.Role = R::arGrouping, .Name = "", .Unavailable = true}},
        {inOffPanel, {.Role = R::arStaticText, .Name = "x", .Unavailable = true, .ReadOnly = true, .LiveText = true}},
    };
    for (const auto& [control, expected] : rows)
        EXPECT_EQ(control->AccessibleDescription(), expected) << control->ClassName() << " " << control->Caption();

    Form->SetVisible(false);
    EXPECT_TRUE(code->AccessibleDescription().Invisible) << "a form not shown hides what is in it";
    unchecked->SetTabStop(false);
    EXPECT_TRUE(unchecked->AccessibleDescription().Focusable) << "the arrows reach every option";
    panel->SetTabStop(true);
    EXPECT_TRUE(panel->AccessibleDescription().Focusable);
}

TEST_F(Model, AnAccessiblePressIsALeftPressAtTheCentreWhereTheMouseCouldPress)
{
    Form->SetVisible(true);  // as when shown
    auto* panel = Child<TPanel>(Form);
    auto* shape = Child<TShape>(panel);
    shape->SetBounds(80, 24, 49, 17);
    std::vector<std::string> presses;
    shape->SetOnMouseDown([&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        presses.push_back(std::string(sender == shape ? "shape" : "?") + (button == TMouseButton::mbLeft ? " left" : " ?") +
                          " shift " + std::to_string(shift) + " at " + std::to_string(x) + "," + std::to_string(y));
        if (presses.size() == 2) throw Exception("fails in the handler");
    });
    shape->AccessiblePress();
    shape->AccessiblePress();  // the error goes to the application, as for the mouse
    shape->SetVisible(false);
    shape->AccessiblePress();
    shape->SetVisible(true);
    panel->SetEnabled(false);
    shape->AccessiblePress();
    EXPECT_EQ(presses, (std::vector<std::string>{"shape left shift 8 at 24,8", "shape left shift 8 at 24,8"}));
    EXPECT_EQ(App.Widgets.ErrorBoxes, (std::vector<ErrorBox>{{"fails in the handler", "Dravolin"}}));

    auto* first = Child<TRadioButton>(Form);
    first->SetChecked(true);
    auto* second = Child<TRadioButton>(Form);
    int clicks = 0;
    second->SetOnClick([&](TObject*) { ++clicks; });
    second->AccessiblePress();
    second->AccessiblePress();
    EXPECT_TRUE(second->AccessibleChecked());
    EXPECT_FALSE(first->AccessibleChecked());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Model, ChangesAScreenReaderAnnouncesReachTheWidgetsetOncePerChange)
{
    Form->HandleNeeded();
    auto* panel = Child<TPanel>(Form);
    auto* label = Child<TLabel>(panel);
    auto* shape = Child<TShape>(Form);
    auto* first = Child<TRadioButton>(Form);
    auto* second = Child<TRadioButton>(Form);
    auto& announced = App.Widgets.Announced;

    announced.clear();
    shape->SetAccessibleChecked(true);
    shape->SetAccessibleChecked(true);
    shape->SetAccessibleChecked(false);
    using Seen = std::vector<std::pair<TControl*, TAccessibleChange>>;
    EXPECT_EQ(announced, (Seen{{shape, TAccessibleChange::acState}, {shape, TAccessibleChange::acState}}));

    announced.clear();
    label->SetFocusControl(panel);
    label->SetCaption("00000100");
    label->SetCaption("00000100");
    // Fitted to its new text, the label also says where it now shows.
    EXPECT_EQ(announced, (Seen{{panel, TAccessibleChange::acName},
                               {label, TAccessibleChange::acText},
                               {panel, TAccessibleChange::acName},
                               {label, TAccessibleChange::acPlace}}));

    announced.clear();
    first->SetChecked(true);
    second->SetChecked(true);
    EXPECT_EQ(announced, (Seen{{first, TAccessibleChange::acState},
                               {second, TAccessibleChange::acState},
                               {first, TAccessibleChange::acState}}));

    // With no native window, there is nothing to tell.
    auto* offWindow = Create<TShape>(Form);
    announced.clear();
    offWindow->SetAccessibleChecked(true);
    EXPECT_TRUE(announced.empty());
}

// What stands for a graphic control natively lives inside its parent's
// window: it is made when there is one and goes with it, and the control
// owns it.
TEST_F(Model, AGraphicControlHasANativeObjectExactlyWhileItsParentHasAWindow)
{
    auto* panel = Named<TPanel>("P");
    auto* inner = Named<TPanel>("Q");
    auto* shape = Named<TShape>("S");
    auto& notices = App.Widgets.Notices;
    // A window's class is called for its own window alone, and nothing
    // inside holds a handle then; what stands for a graphic control goes
    // through its class only while its parent's window stays.
    const struct {
        const char* What;
        std::function<void()> Change;
        std::vector<std::string> Notices;
        bool Has;
    } kSteps[] = {
        {"on a parent with no window", [&] { shape->SetParent(panel); }, {}, false},
        {"its parent gets one", [&] { panel->SetParent(Form), Form->HandleNeeded(); },
         {"create ", "create P", "graphic S"}, true},
        {"onto another window", [&] { shape->SetParent(Form); }, {}, true},
        {"off every window", [&] { shape->SetParent(nullptr); }, {"graphic gone S"}, false},
        {"back onto one", [&] { shape->SetParent(panel); }, {"graphic S"}, true},
        {"its parent leaves the window", [&] { panel->SetParent(nullptr); }, {"destroy P"}, false},
        {"its parent comes back", [&] { panel->SetParent(Form); }, {"create P", "graphic S"}, true},
        {"two windows down, the outer one goes and comes back",
         [&] { inner->SetParent(panel), shape->SetParent(inner), panel->SetParent(nullptr), panel->SetParent(Form); },
         {"create Q", "destroy P", "create P", "create Q", "graphic S"}, true},
        {"another bar freed while its window stays",
         [&] {
             auto* other = Named<TShape>("T");
             other->SetParent(Form);
             Free(other);
         },
         {"graphic T", "graphic gone T"}, true},
        {"the form's window goes, and the form", [&] { Free(Form), Form = nullptr; }, {"destroy "}, false},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.What);
        notices.clear();
        step.Change();
        std::erase_if(notices, [](const std::string& notice) {
            return !notice.starts_with("create") && !notice.starts_with("destroy") && !notice.starts_with("graphic");
        });
        EXPECT_EQ(notices, step.Notices);
        if (Form) {
            EXPECT_EQ(shape->HandleAllocated(), step.Has);
        }
    }
}

// A page carries each graphic control's text and name in an element of its
// own, which must follow the control wherever it shows; a windowed control
// tells its window instead.
TEST_F(Model, AGraphicControlTellsTheWidgetsetWhereItShowsOncePerChange)
{
    Form->HandleNeeded();
    auto* panel = Child<TPanel>(Form);
    auto* shape = Child<TShape>(Form);
    const struct {
        const char* What;
        std::function<void()> Change;
        int Told;
    } kChanges[] = {
        {"moved", [&] { shape->SetBounds(10, 20, 49, 17); }, 1},
        {"moved to where it is", [&] { shape->SetBounds(10, 20, 49, 17); }, 0},
        {"resized", [&] { shape->SetBounds(10, 20, 17, 49); }, 1},
        {"hidden", [&] { shape->SetVisible(false); }, 1},
        {"shown", [&] { shape->SetVisible(true); }, 1},
        {"given another parent", [&] { shape->SetParent(panel); }, 1},
        {"given another face", [&] { shape->FontToChange().SetHeight(-13); }, 1},
        {"recoloured", [&] { shape->SetColor(clRed); }, 0},
        {"a windowed control moved", [&] { panel->SetBounds(1, 2, 30, 40); }, 0},
    };
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.What);
        App.Widgets.Announced.clear();
        change.Change();
        const auto told = std::count_if(App.Widgets.Announced.begin(), App.Widgets.Announced.end(),
                                        [](const auto& seen) { return seen.second == TAccessibleChange::acPlace; });
        EXPECT_EQ(told, change.Told);
    }
}

}  // namespace

TEST(Startup, TheEntryRunsBetweenTheApplicationsMakingAndItsEndAndItsResultIsTheExitCode)
{
    struct Case {
        std::function<int()> Entry;
        int ExitCode;
    };
    const std::vector<Case> cases{
        {[] { return 0; }, 0},
        {[] { return 3; }, 3},
        {[]() -> int { throw Exception("the error box failed"); }, 0},
        {[]() -> int { throw 42; }, 0},
    };
    for (const Case& c : cases) {
        std::string title;
        const int exitCode = RunApplication(std::make_unique<FakeWidgetset>(), "/opt/x/Dravolin.exe", [&] {
            title = Application->Title;
            EXPECT_TRUE(HasWidgetset());
            return c.Entry();
        });
        EXPECT_EQ(exitCode, c.ExitCode);
        EXPECT_EQ(title, "Dravolin");
        EXPECT_EQ(Application, nullptr);
        EXPECT_FALSE(HasWidgetset());
    }
}

namespace {

TEST_F(Model, TheTitleBarOffersTheButtonsAskedForThatWorkOnThisDesktop)
{
    const TBorderIcons all = biSystemMenu | biMinimize | biMaximize;
    const struct {
        TBorderStyle Border;
        TBorderIcons Asked;
        bool DesktopMaximisesFixedSize;
        TBorderIcons Offered;
    } kCases[] = {
        {TBorderStyle::bsSingle, all, true, all},
        // Where a window the user cannot resize cannot be maximised either,
        // a maximise button would do nothing.
        {TBorderStyle::bsSingle, all, false, biSystemMenu | biMinimize},
        {TBorderStyle::bsSingle, biSystemMenu | biMaximize, true, biSystemMenu | biMaximize},
        {TBorderStyle::bsSingle, biMinimize | biMaximize, true, 0},  // no system menu, no buttons
        {TBorderStyle::bsNone, all, true, 0},                       // no title bar at all
    };
    Form->HandleNeeded();
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.Asked) + (c.DesktopMaximisesFixedSize ? " can" : " cannot"));
        App.Widgets.CanMaximise = c.DesktopMaximisesFixedSize;
        Form->SetBorderStyle(c.Border);
        App.Widgets.Notices.clear();
        Form->SetBorderIcons(c.Asked);
        EXPECT_EQ(Form->TitleButtons(), c.Offered);
        EXPECT_EQ(App.Widgets.Notices, std::vector<std::string>{"buttons "});
    }
}

TEST_F(Model, EachActivationPutsTheFocusBackOnTheControlThatHadIt)
{
    auto* first = Child<TRadioButton>(Form);
    auto* second = Child<TRadioButton>(Form);
    first->SetChecked(true);
    second->SetTabStop(true);
    Form->Show();
    EXPECT_EQ(App.Widgets.Focused, first);  // at first, the first tab stop
    second->SetFocus();
    App.Widgets.Focused = nullptr;  // another window took it
    Form->WindowActivated();
    EXPECT_EQ(App.Widgets.Focused, second);
    EXPECT_EQ(Form->ActiveControl(), second);
}

TEST_F(Model, APressOfAnyButtonFocusesAnOptionAndNoneChecksIt)
{
    auto* first = Child<TRadioButton>(Form);
    auto* second = Child<TRadioButton>(Form);
    auto* hidden = Child<TRadioButton>(Form);
    first->SetChecked(true);
    hidden->SetVisible(false);
    Form->Show();
    for (const TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle}) {
        SCOPED_TRACE(static_cast<int>(button));
        App.Widgets.Focused = first;
        second->UserPress(button);
        EXPECT_EQ(App.Widgets.Focused, second);
        EXPECT_TRUE(first->Checked());
        EXPECT_FALSE(second->Checked());
        hidden->UserPress(button);
        EXPECT_EQ(App.Widgets.Focused, second) << "a hidden option took the focus";
    }
}

// Whatever a platform lets through, a control hidden or disabled, itself or
// through a parent, takes no press, click or screen reader's action: each
// entry point of the model decides it.
TEST_F(Model, AHiddenOrDisabledControlTakesNoPressClickOrAction)
{
    Form->Show();
    auto* panel = Child<TPanel>(Form);
    auto* shape = Child<TShape>(panel);
    shape->SetBounds(10, 10, 20, 20);
    auto* option = Child<TRadioButton>(panel);
    auto* other = Child<TRadioButton>(Form);
    other->SetChecked(true);
    std::vector<std::string> taken;
    panel->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { taken.push_back("panel"); });
    shape->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { taken.push_back("shape"); });
    option->SetOnClick([&](TObject*) { taken.push_back("option"); });
    const struct {
        const char* Name;
        std::function<void(bool)> Make;  // unreachable (true) or as it was (false)
    } kWays[] = {
        {"the panel disabled", [&](bool off) { panel->SetEnabled(!off); }},
        {"the panel hidden", [&](bool off) { panel->SetVisible(!off); }},
        {"the form hidden", [&](bool off) { Form->SetVisible(!off); }},
    };
    const auto enter = [&] {
        panel->DeliverMouseDown(TMouseButton::mbLeft, ssLeft, 2, 2);   // beside the shape
        panel->DeliverMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15); // on it
        shape->AccessiblePress();
        App.Widgets.Focused = other;
        option->UserPress(TMouseButton::mbLeft);
        option->UserClick();
        option->AccessiblePress();
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.Name);
        taken.clear();
        way.Make(true);
        enter();
        EXPECT_EQ(taken, std::vector<std::string>{});
        EXPECT_FALSE(option->Checked());
        EXPECT_EQ(App.Widgets.Focused, other);
        way.Make(false);
    }
    // And once reachable again, each takes them.
    enter();
    EXPECT_EQ(taken, (std::vector<std::string>{"panel", "shape", "shape", "option"}));
    EXPECT_TRUE(option->Checked());
}

// In a window of its own Tab goes round the form; on a page it goes on past
// the last tab stop (shift+Tab past the first), unhandled, for the page.
TEST_F(Model, TabGoesRoundTheFormOrLeavesItWhereTheWidgetsetSaysItLeaves)
{
    auto* first = Child<TRadioButton>(Form);
    auto* second = Child<TRadioButton>(Child<TPanel>(Form));  // another group: a tab stop of its own
    first->SetChecked(true);
    second->SetChecked(true);
    Form->Show();
    struct Case {
        bool Leaves;
        TWinControl* From;
        TShiftState Shift;
        bool Handled;
        TWinControl* Lands;
    };
    const Case kCases[] = {{false, second, 0, true, first},      {false, first, ssShift, true, second},
                           {true, first, 0, true, second},       {true, second, 0, false, second},
                           {true, second, ssShift, true, first}, {true, first, ssShift, false, first}};
    for (const Case& c : kCases) {
        App.Widgets.TabLeaves = c.Leaves;
        c.From->SetFocus();
        Form->SetActiveControl(c.From);
        EXPECT_EQ(Form->DialogKey(TDialogKey::Tab, c.Shift), c.Handled) << c.Leaves << " " << c.Shift;
        EXPECT_EQ(Form->ActiveControl(), c.Lands) << c.Leaves << " " << c.Shift;
    }
}

// ---- scaling a live form to other pixels per inch ----

// A small form at 96 pixels per inch: a bar, an option, a panel with a label
// in the form's font and a bar of its own, and a label with a font of its own.
TForm* FormAt96(TComponent* owner)
{
    auto* form = Create<TForm>(owner);
    form->SetClientWidth(211);
    form->SetClientHeight(320);
    const auto place = [](TControl* control, TWinControl* parent, TRect bounds) {
        control->SetParent(parent);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    };
    place(Create<TShape>(form), form, Bounds(80, 24, 49, 17));
    place(Create<TRadioButton>(form), form, Bounds(152, 216, 41, 17));
    auto* panel = Create<TPanel>(form);
    place(panel, form, Bounds(8, 240, 193, 33));
    auto* label = Create<TLabel>(form);
    place(label, panel, Bounds(8, 10, 0, 0));
    label->SetCaption("C\xC3\xA1todo Com\xC3\xBAn");
    place(Create<TShape>(form), panel, Bounds(136, 5, 17, 21));
    auto* own = Create<TLabel>(form);
    place(own, form, Bounds(56, 128, 0, 0));
    own->FontToChange().SetHeight(-13);
    own->SetCaption("valor");
    return form;
}

// What scaling changes, every control's place in creation order, depth first.
struct Layout {
    int PixelsPerInch, FontHeight, OwnFontHeight, ClientWidth, ClientHeight, TextHeight;
    std::vector<TRect> Places;
    bool operator==(const Layout&) const = default;
};

void AddPlaces(const TWinControl& parent, std::vector<TRect>& places)
{
    for (const TControl* control : parent.Controls()) {
        places.push_back(control->BoundsRect());
        if (auto* windowed = dynamic_cast<const TWinControl*>(control)) AddPlaces(*windowed, places);
    }
}

Layout LayoutOf(const TForm& form)
{
    Layout layout{form.PixelsPerInch, form.Font().Height(), form.Controls().back()->Font().Height(),
                  form.ClientWidth(), form.ClientHeight(), form.TextHeight, {}};
    AddPlaces(form, layout.Places);
    return layout;
}

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.PixelsPerInch << " ppi: font " << layout.FontHeight << ", own font " << layout.OwnFontHeight
         << ", client " << layout.ClientWidth << "x" << layout.ClientHeight << ", text height " << layout.TextHeight
         << ", places";
    for (const TRect& place : layout.Places) *out << " " << ::testing::PrintToString(place);
}

// Scaled from the designed values, not from the last rounded ones: any path
// ends exactly where one scale from 96 straight there ends. Scaled from the
// rounded values, 96, 144, 192 and back left the font at -12 and the bar 50.
TEST_F(Model, AFormScaledFromOnePixelsPerInchToAnotherEndsAsIfScaledOnceFromItsDesign)
{
    const struct {
        std::vector<int> Path;
        int FontHeight, BarWidth;  // at the end
    } kPaths[] = {
        {{144, 192, 96}, -11, 49},
        {{120, 144, 168, 192, 96}, -11, 49},
        {{72, 144, 96}, -11, 49},
        {{192, 144}, -17, 74},
        {{144, 120}, -14, 61},
    };
    for (const auto& path : kPaths) {
        TForm* form = FormAt96(Application);
        std::string trace = "96";
        for (int pixelsPerInch : path.Path) {
            trace += ' ';
            trace += std::to_string(pixelsPerInch);
            SCOPED_TRACE(trace);
            form->ScaleTo(pixelsPerInch);
            TForm* fresh = FormAt96(Application);
            fresh->ScaleTo(pixelsPerInch);
            EXPECT_EQ(LayoutOf(*form), LayoutOf(*fresh));
            Free(fresh);
        }
        EXPECT_EQ(form->Font().Height(), path.FontHeight);
        EXPECT_EQ(form->Controls().front()->Width(), path.BarWidth);
        Free(form);
    }
    // Back at 96 is the design itself.
    TForm* form = FormAt96(Application);
    const Layout designed = LayoutOf(*form);
    for (int pixelsPerInch : {144, 192, 96}) form->ScaleTo(pixelsPerInch);
    EXPECT_EQ(LayoutOf(*form), designed);
}

// A value set by hand after scaling is scaled from then on; the others keep
// scaling from the design.
TEST_F(Model, AValueSetByHandAfterScalingIsScaledFromThen)
{
    TForm* form = FormAt96(Application);
    TControl* bar = form->Controls().front();
    form->ScaleTo(144);
    bar->SetWidth(60);
    form->SetClientWidth(300);
    form->FontToChange().SetHeight(-20);
    form->TextHeight = 25;
    const struct {
        int PixelsPerInch, BarWidth, ClientWidth, FontHeight, TextHeight, BarLeft, ClientHeight;
    } kSteps[] = {
        {192, 80, 400, -27, 33, 160, 640},
        {96, 40, 200, -13, 17, 80, 320},
        {144, 60, 300, -20, 25, 120, 480},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.PixelsPerInch);
        form->ScaleTo(step.PixelsPerInch);
        EXPECT_EQ(bar->Width(), step.BarWidth);
        EXPECT_EQ(form->ClientWidth(), step.ClientWidth);
        EXPECT_EQ(form->Font().Height(), step.FontHeight);
        EXPECT_EQ(form->TextHeight, step.TextHeight);
        EXPECT_EQ(bar->Left(), step.BarLeft);
        EXPECT_EQ(form->ClientHeight(), step.ClientHeight);
    }
}

// The window moved to a monitor of other pixels per inch: the form scales,
// takes the suggested place and keeps its client size inside the frame the
// platform now draws; the suggested size does not count.
TEST_F(Model, ANewPixelsPerInchScalesTheFormToTheSuggestedPlaceInTheNewFrame)
{
    TForm* form = FormAt96(Application);
    App.Widgets.FormFrame = {3, 22, 3, 3};
    form->SetBounds(243, 458, 0, 0);
    form->FrameChanged();
    form->Show();
    App.Widgets.FormFrame = {4, 31, 4, 4};  // at 144
    App.Widgets.Notices.clear();
    form->PixelsPerInchChanged(144, Bounds(600, 100, 999, 999));
    EXPECT_EQ(form->PixelsPerInch, 144);
    EXPECT_EQ(form->BoundsRect(), Bounds(600, 100, 4 + 317 + 4, 31 + 480 + 4));
    EXPECT_EQ(form->Controls().front()->BoundsRect(), Bounds(120, 36, 74, 26));
    EXPECT_NE(std::find(App.Widgets.Notices.begin(), App.Widgets.Notices.end(), "font "), App.Widgets.Notices.end())
        << "the window's text is redrawn in the scaled font";
    // Where the platform only moved the window, the frame and the size follow alone.
    App.Widgets.FormFrame = {3, 22, 3, 3};
    form->PixelsPerInchChanged(144, Bounds(10, 20, 1, 1));
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 3 + 317 + 3, 22 + 480 + 3));
    // An error on the way goes to the error box, not into the platform's
    // message, and leaves no control behind at the old scale.
    App.Widgets.RaiseOnNextMeasure = [] { throw Exception("Sin memoria"); };
    form->PixelsPerInchChanged(192, Bounds(10, 20, 1, 1));
    EXPECT_EQ(App.Widgets.ErrorBoxes, (std::vector<ErrorBox>{{"Sin memoria", "Dravolin"}}));
    TForm* fresh = FormAt96(Application);
    fresh->ScaleTo(192);
    Layout scaled = LayoutOf(*form), expected = LayoutOf(*fresh);
    // All but the label whose text could not be measured, the first one.
    scaled.Places.erase(scaled.Places.begin() + 3);
    expected.Places.erase(expected.Places.begin() + 3);
    EXPECT_EQ(scaled, expected);
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 20, 3 + 422 + 3, 22 + 640 + 3));
}

}  // namespace
