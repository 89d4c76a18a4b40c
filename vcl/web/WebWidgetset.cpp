/*
 * Connects the control model to the elements of a browser page. A control's handle carries a
 * number, two maps lead from that number back to the control, and freeing the handle removes the
 * elements and the map entry together. Painting is put off: RequestPaint queues the number, one
 * animation frame callback runs PaintPending, and Paint lets the control draw through a
 * TWebCanvas. Describe and DescribeGraphic pass the model's accessible description on to the page.
 * Text is measured and drawn with the same CssFont string, so the two agree.
 */
#include "WebWidgetset.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "WebPage.h"
#include "WebWSControls.h"

namespace {

// Paints through the page's canvas of one windowed control.
class TWebCanvas : public TCanvas {
public:
    // Holds only the number, so Paint can make one for each paint; it is meant for use between
    // page_paint_begin and page_paint_end.
    explicit TWebCanvas(int handle) : FHandle(handle) {}

    void SetViewport(const TRect& rect) override
    {
        page_paint_viewport(FHandle, rect.Left, rect.Top, rect.Width(), rect.Height());
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        page_text_out(FHandle, x, y, TWebWidgetset::CssFont(Font).c_str(), TWebWidgetset::CssColor(Font.Color()),
                      text.c_str());
    }

protected:
    void FillSolid(const TRect& rect, TColor color) override
    {
        page_fill_rect(FHandle, rect.Left, rect.Top, rect.Width(), rect.Height(), TWebWidgetset::CssColor(color));
    }

private:
    int FHandle;
};

const char* AriaRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::arClient: return "generic";
    case TAccessibleRole::arWindow: return "dialog";
    case TAccessibleRole::arGrouping: return "group";
    case TAccessibleRole::arStaticText: return "none";
    case TAccessibleRole::arRadioButton: return "radio";
    case TAccessibleRole::arToggleButton: return "button";
    case TAccessibleRole::arGraphic: return "img";
    }
    return "generic";
}

// The pointer is the one RequestPaint passed, so the widgetset must still be alive when the frame
// comes. Each request brings one frame.
EM_BOOL PaintFrame(double, void* widgetset)
{
    static_cast<TWebWidgetset*>(widgetset)->PaintPending();
    return EM_FALSE;
}

}  // namespace

TWebWidgetset::TWebWidgetset()
{
    RegisterWindowClass<TWinControl>(std::make_unique<TWebWSWinControl>(*this));
    RegisterWindowClass<TPanel>(std::make_unique<TWebWSPanel>(*this));
    RegisterWindowClass<TRadioButton>(std::make_unique<TWebWSRadioButton>(*this));
    RegisterWindowClass<TForm>(std::make_unique<TWebWSForm>(*this));
    RegisterWindowClass<TGraphicControl>(std::make_unique<TWebWSGraphicControl>(*this));
}

TWebWidgetset::~TWebWidgetset() = default;

TWebWindowHandle::~TWebWindowHandle()
{
    // The number also leaves FPending, so a paint queued for a control that has gone is dropped.
    // The maps belong to the widgetset, which must therefore outlive its handles.
    page_destroy(Number);
    FWidgetset.FPending.erase(Number);
    FWidgetset.FWindows.erase(Number);
}

TWebGraphicHandle::~TWebGraphicHandle()
{
    page_graphic_remove(Number);
    FWidgetset.FGraphics.erase(Number);
}

// CSS pixels are 96 to the inch by definition; the browser's zoom and the
// screen's density scale them, not the form.
int TWebWidgetset::ScreenPixelsPerInch() { return 96; }

std::string TWebWidgetset::CssFont(const TFont& font)
{
    std::string css;
    // The CSS font shorthand wants style and weight before the size. A bold font of height -13
    // gives "bold 13px" and then the faces; a height of 0 becomes 1px.
    if (font.Style() & fsItalic) css += "italic ";
    if (font.Style() & fsBold) css += "bold ";
    // The character height in pixels is the em of the page's faces.
    css += std::to_string(std::max(1, std::abs(font.Height()))) + "px \"" + font.Name() + "\", Arial, sans-serif";
    return css;
}

// 0xRRGGBB for the page's script.
unsigned TWebWidgetset::CssColor(TColor color)
{
    const auto bgr = static_cast<unsigned>(ClassicColorToRGB(color));
    // Red and blue change places and green stays. For 0xFF8040, red is 0x40, green 0x80 and blue
    // 0xFF, which gives 0x4080FF.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

TSize TWebWidgetset::TextExtent(const TFont& font, const std::string& text)
{
    const std::string css = CssFont(font);
    return {static_cast<int>(std::lround(page_text_width(css.c_str(), text.c_str()))), page_text_height(css.c_str())};
}

TWinControl* TWebWidgetset::Window(int handle) const
{
    const auto found = FWindows.find(handle);
    return found == FWindows.end() ? nullptr : found->second;
}

TControl* TWebWidgetset::Graphic(int handle) const
{
    const auto found = FGraphics.find(handle);
    return found == FGraphics.end() ? nullptr : found->second;
}

std::unique_ptr<TWebHandle> TWebWidgetset::NewWindowHandle(TWinControl& control)
{
    // Windowed and graphic controls draw from one counter that only goes up, so a number is not
    // handed out again after its control has gone. It starts at 1, which leaves 0 to mean no
    // element.
    const int handle = FNextHandle++;
    FWindows[handle] = &control;
    return std::make_unique<TWebWindowHandle>(*this, handle);
}

std::unique_ptr<TWebHandle> TWebWidgetset::NewGraphicHandle(TGraphicControl& control)
{
    const int handle = FNextHandle++;
    FGraphics[handle] = &control;
    return std::make_unique<TWebGraphicHandle>(*this, handle);
}

int TWebWidgetset::Handle(const TControl& control)
{
    // The cast is unchecked: a control's handle must be one made by this widgetset.
    const auto* handle = static_cast<const TWebHandle*>(control.Handle());
    return handle ? handle->Number : 0;
}

void TWebWidgetset::Describe(TWinControl& control)
{
    const int handle = Handle(control);
    if (!handle) return;
    const TAccessibleDescription d = control.AccessibleDescription();
    // The last argument has three states: -1 for a control that cannot be checked, otherwise 0 or
    // 1.
    page_accessible(handle, AriaRole(d.Role), d.Name.c_str(), d.Checkable ? d.Checked : -1);
}

void TWebWidgetset::RequestPaint(const TWinControl& control)
{
    const int handle = Handle(control);
    if (!handle) return;
    // A set, so a control invalidated several times before the frame is painted once.
    FPending.insert(handle);
    if (!FFrameRequested) {
        FFrameRequested = true;
        emscripten_request_animation_frame(PaintFrame, this);
    }
}

void TWebWidgetset::PaintPending()
{
    // Reset before painting, so that a control invalidated while others paint gets a new frame
    // instead of waiting for one that has already run.
    FFrameRequested = false;
    // Painting may add to FPending, which would upset a loop over the set itself; the loop runs
    // over a copy, and looks each number up again in case its control has gone meanwhile.
    const std::vector<int> pending(FPending.begin(), FPending.end());
    FPending.clear();
    for (const int handle : pending)
        if (TWinControl* control = Window(handle)) Paint(*control, handle);
}

void TWebWidgetset::Paint(TWinControl& control, int handle)
{
    page_paint_begin(handle, CssColor(control.Color()));
    TWebCanvas canvas(handle);
    control.PaintControls(canvas);
    page_paint_end(handle);
}

void TWebWidgetset::DescribeGraphic(TGraphicControl& control, int handle)
{
    // A live text is the element's own text, read as it changes, with no
    // role or name of its own.
    const TAccessibleDescription d = control.AccessibleDescription();
    const bool text = d.LiveText;
    const auto& siblings = control.Parent()->Controls();
    // The position among all the parent's children, windowed ones included: the third child gives
    // 2. The control must have a parent by now.
    const auto order = std::find(siblings.begin(), siblings.end(), &control) - siblings.begin();
    page_graphic(handle, Handle(*control.Parent()), static_cast<int>(order), control.Left(), control.Top(), control.Width(), control.Height(),
                 control.Visible(), d.Unavailable, text ? "none" : AriaRole(d.Role), text ? "" : d.Name.c_str(),
                 d.Checkable ? d.Checked : -1, text ? control.Caption().c_str() : "",
                 text ? CssFont(control.Font()).c_str() : "");
}

// The page captures nothing: a press ends with its own release.
void TWebWidgetset::ReleaseCapture() {}

void TWebWidgetset::RunLoop() {}

void TWebWidgetset::Quit() {}

// The page's icons are its own files.
TIcon TWebWidgetset::LoadApplicationIcon(const std::string&) { return {}; }

bool TWebWidgetset::CanMaximiseFixedSize() const { return false; }

void TWebWidgetset::ShowErrorBox(const std::string& text, const std::string& caption)
{
    page_error_box(text.c_str(), caption.c_str());
}
