#pragma once
// A widgetset with no display: text is 6 by 13 pixels a byte in an 11-pixel
// font, and the error boxes it is asked for are kept for the test to read.

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Printers.h"
#include "Widgetset.h"

struct ErrorBox {
    std::string Text, Caption;
    bool operator==(const ErrorBox&) const = default;
};

class FakeWidgetset : public TWidgetset {
public:
    FakeWidgetset() { SetWidgetset(this); }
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
    TRect FormFrame(const TForm&) override { return {}; }
    void ControlChanged(TWinControl& control) override { Notices.push_back("changed " + control.Name()); }
    void Invalidate(TWinControl&, const TRect&) override {}
    void DestroyHandle(TWinControl& control) override { Notices.push_back("destroy " + control.Name()); }
    void AccessibleChanged(TControl& control, TAccessibleChange change) override
    {
        Announced.push_back({&control, change});
    }
    void ShowForm(TForm&) override {}
    void HideForm(TForm&) override {}
    void SetFocus(TWinControl& control) override
    {
        if (RaiseOnNextFocus) std::exchange(RaiseOnNextFocus, nullptr)();
        Focused = &control;
    }
    void ReleaseCapture() override { ++CaptureReleases; }
    void RunLoop() override {}
    void Quit() override {}
    TIcon LoadApplicationIcon(const std::string&) override { return {}; }
    void ShowErrorBox(const std::string& text, const std::string& caption) override
    {
        ErrorBoxes.push_back({text, caption});
    }

    int PixelsPerInch = 96;
    // Measuring FailOn calls Raise: the library failing inside a handler.
    std::string FailOn;
    std::function<void()> Raise;
    // Set, the next text measured or the next focus move calls it, once.
    std::function<void()> RaiseOnNextMeasure, RaiseOnNextFocus;

    std::vector<ErrorBox> ErrorBoxes;
    std::vector<std::string> Notices;  // what reached the native windows
    std::vector<std::pair<TControl*, TAccessibleChange>> Announced;  // what a screen reader was told
    TWinControl* Focused = nullptr;
    int CaptureReleases = 0;
};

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
