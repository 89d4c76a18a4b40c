#pragma once
// A widgetset with no display: text is 6 by 13 pixels a byte in an 11-pixel
// font, and the error boxes it is asked for are kept for the test to read.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Printers.h"
#include "WSControls.h"
#include "Widgetset.h"

struct ErrorBox {
    std::string Text, Caption;
    bool operator==(const ErrorBox&) const = default;
};

// Window classes with no windows: each call is written down as "what NAME".
template <class Base>
class FakeWindowClass : public Base {
public:
    explicit FakeWindowClass(std::vector<std::string>& notices, TWinControl*& focused)
        : FNotices(notices), FFocused(focused)
    {
    }
    std::unique_ptr<TWSHandle> CreateHandle(TWinControl& c) override
    {
        Note("create", c);
        return std::make_unique<TWSHandle>();
    }
    // Noted as "destroy NAME", or with "while X holds a handle" when a
    // control it takes with it still shows one.
    void DestroyHandle(TWinControl& c, TWSHandle&) override { Note("destroy", c, HolderInside(c)); }
    void SetBounds(TWinControl& c) override { Note("bounds", c); }
    void SetText(TWinControl& c) override { Note("text", c); }
    void SetVisible(TWinControl& c) override { Note("visible", c); }
    void SetEnabled(TWinControl& c) override { Note("enabled", c); }
    void SetParent(TWinControl& c) override { Note("parent", c); }
    void SetFont(TWinControl& c) override { Note("font", c); }
    void SetColor(TWinControl& c) override { Note("colour", c); }
    void SetTabStop(TWinControl& c) override { Note("tabstop", c); }
    void Invalidate(TWinControl&, const TRect&) override {}
    void SetFocus(TWinControl& c) override;
    void AccessibleChanged(TWinControl& c, TAccessibleChange change) override;

protected:
    void Note(const char* what, const TComponent& c, const TControl* holder = nullptr)
    {
        FNotices.push_back(std::string(what) + " " + c.Name() + (holder ? " while " + holder->Name() + " holds a handle" : ""));
    }
    static const TControl* HolderInside(const TControl& c)
    {
        if (c.HandleAllocated()) return &c;
        if (const auto* windowed = dynamic_cast<const TWinControl*>(&c))
            for (const TControl* child : windowed->Controls())
                if (const TControl* holder = HolderInside(*child)) return holder;
        return nullptr;
    }
    std::vector<std::string>& FNotices;
    TWinControl*& FFocused;
};

// What stands for a graphic control, made and destroyed as "graphic NAME"
// and "graphic gone NAME".
struct FakeGraphicClass : TWSGraphicControl {
    explicit FakeGraphicClass(std::vector<std::string>& notices) : FNotices(notices) {}
    std::unique_ptr<TWSHandle> CreateHandle(TGraphicControl& c) override
    {
        FNotices.push_back("graphic " + c.Name());
        return std::make_unique<TWSHandle>();
    }
    void DestroyHandle(TGraphicControl& c) override { FNotices.push_back("graphic gone " + c.Name()); }
    void AccessibleChanged(TGraphicControl& c, TAccessibleChange change) override;
    std::vector<std::string>& FNotices;
};

struct FakePanelClass : FakeWindowClass<TWSPanel> {
    using FakeWindowClass::FakeWindowClass;
    void SetBorderStyle(TPanel& p) override { Note("border", p); }
};
struct FakeOptionClass : FakeWindowClass<TWSRadioButton> {
    using FakeWindowClass::FakeWindowClass;
    void SetChecked(TRadioButton& o) override { Note("checked", o); }
};
struct FakeFormClass : FakeWindowClass<TWSForm> {
    using FakeWindowClass::FakeWindowClass;
    void SetTitleButtons(TForm& f) override { Note("buttons", f); }
    void SetIcon(TForm& f) override { Note("icon", f); }
    TRect Frame(const TForm&) override;
    void Show(TForm& f) override { Note("show", f); }
    void Hide(TForm& f) override { Note("hide", f); }
};

class FakeWidgetset : public TWidgetset {
public:
    FakeWidgetset()
    {
        RegisterWindowClass<TWinControl>(std::make_unique<FakeWindowClass<TWSWinControl>>(Notices, Focused));
        RegisterWindowClass<TPanel>(std::make_unique<FakePanelClass>(Notices, Focused));
        RegisterWindowClass<TRadioButton>(std::make_unique<FakeOptionClass>(Notices, Focused));
        RegisterWindowClass<TForm>(std::make_unique<FakeFormClass>(Notices, Focused));
        RegisterWindowClass<TGraphicControl>(std::make_unique<FakeGraphicClass>(Notices));
        SetWidgetset(this);
    }
    ~FakeWidgetset() override { SetWidgetset(nullptr); }

    int ScreenPixelsPerInch() override { return PixelsPerInch; }
    TSize TextExtent(const TFont& font, const std::string& text) override
    {
        if (!FailOn.empty() && text == FailOn) Raise();
        if (RaiseOnNextMeasure) std::exchange(RaiseOnNextMeasure, nullptr)();
        // In proportion to the font's character height, 11 being the form's.
        const int height = std::abs(font.Height());
        return {MulDivRound(6 * static_cast<int>(text.size()), height, 11), MulDivRound(13, height, 11)};
    }
    void ReleaseCapture() override { ++CaptureReleases; }
    void RunLoop() override {}
    void Quit() override {}
    TIcon LoadApplicationIcon(const std::string&) override { return {}; }
    void ShowErrorBox(const std::string& text, const std::string& caption) override
    {
        ErrorBoxes.push_back({text, caption});
    }
    bool CanMaximiseFixedSize() const override { return CanMaximise; }
    bool TabLeavesTheForm() const override { return TabLeaves; }

    int PixelsPerInch = 96;
    bool CanMaximise = true;
    bool TabLeaves = false;
    TRect FormFrame;  // each form's frame: Left, Top, Right, Bottom
    // Measuring FailOn calls Raise: the library failing inside a handler.
    std::string FailOn;
    std::function<void()> Raise;
    // Set, the next text measured or the next focus move calls it, once.
    std::function<void()> RaiseOnNextMeasure, RaiseOnNextFocus;

    std::vector<ErrorBox> ErrorBoxes;
    std::vector<std::string> Notices;  // what reached the native windows, in order
    std::vector<std::pair<TControl*, TAccessibleChange>> Announced;  // what a screen reader is told
    TWinControl* Focused = nullptr;
    int CaptureReleases = 0;
};

inline TRect FakeFormClass::Frame(const TForm&) { return static_cast<FakeWidgetset&>(Widgetset()).FormFrame; }

template <class Base>
void FakeWindowClass<Base>::SetFocus(TWinControl& c)
{
    auto& widgetset = static_cast<FakeWidgetset&>(Widgetset());
    if (widgetset.RaiseOnNextFocus) std::exchange(widgetset.RaiseOnNextFocus, nullptr)();
    FFocused = &c;
}

template <class Base>
void FakeWindowClass<Base>::AccessibleChanged(TWinControl& c, TAccessibleChange change)
{
    static_cast<FakeWidgetset&>(Widgetset()).Announced.push_back({&c, change});
}

inline void FakeGraphicClass::AccessibleChanged(TGraphicControl& c, TAccessibleChange change)
{
    static_cast<FakeWidgetset&>(Widgetset()).Announced.push_back({&c, change});
}

// A widgetset and an application, as the platform's start-up makes them.
struct HeadlessApplication {
    HeadlessApplication()
    {
        Application = new TApplication(nullptr);
        Application->Title = "Dravolin";
    }
    ~HeadlessApplication() { Free(Application); }
    FakeWidgetset Widgets;
};
