/*
 * Keeps a form's client size as the value that counts and works out the outer bounds from it and
 * the widgetset's frame, so a change of size, border, frame or scale ends in FitToClientSize.
 * Changes to the border and title buttons are stored first and reach the platform window through
 * ApplyToWindow. Calls from the widgetset, such as activation, closing and keys, do their work
 * inside RunGuarded. The application object holds plain pointers to its main and last active
 * forms, which each form clears as it is destroyed.
 */
#include "Forms.h"

#include <exception>

#include "FormReader.h"
#include "Published.h"
#include "StdCtrls.h"
#include "WSControls.h"
#include "Widgetset.h"

TApplication* Application = nullptr;

// Call this only inside a catch block: both the bare throw here and the one in
// TApplication::HandleException rethrow the exception in flight, and without one the program ends
// in std::terminate.
void HandleEventException(TObject* sender)
{
    if (Application) return Application->HandleException(sender);
    throw;  // no application to report to: let the caller see it
}

// ---- TForm ----

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    FParentColor = false;
    FAccessibleRole = TAccessibleRole::arWindow;
    SetClientWidth(320);
    SetClientHeight(240);
    SetVisible(false);  // until it is shown
}

TForm::~TForm()
{
    if (Application) Application->FormDestroyed(*this);
}

namespace {
const TIdentNames<TBorderIcons> kBorderIconNames{
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}};
}  // namespace

const TClassInfo& TForm::StaticClass()
{
    static const TClassInfo info{
        .Name = "TForm",
        .Parent = &TWinControl::StaticClass(),
        .Properties = {StringProperty("Caption", &TForm::SetCaption),
                       EnumProperty("BorderStyle", &TForm::SetBorderStyle, kBorderStyleNames),
                       FlagSetProperty("BorderIcons", &TForm::SetBorderIcons, kBorderIconNames),
                       IntProperty("ClientWidth", &TForm::SetClientWidth),
                       IntProperty("ClientHeight", &TForm::SetClientHeight),
                       BoolProperty("OldCreateOrder", &TForm::SetOldCreateOrder),
                       IntProperty("PixelsPerInch", &TForm::SetPixelsPerInch),
                       IntProperty("TextHeight", &TForm::SetTextHeight),
                       EventProperty("OnActivate", &TForm::SetOnActivate)}};
    return info;
}

// Classes are told apart by the address of their TClassInfo, which works because StaticClass
// returns the same static object on each call. A derived class that does not override ClassInfo
// counts as TForm here and reads no resource.
void TForm::AfterConstruction()
{
    // A class derived from TForm is declared by its definition; TForm itself is empty.
    if (&ClassInfo() != &TForm::StaticClass()) ReadFormResource(*this);
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    ScaleToScreen();
}

void TForm::ScaleToScreen() { ScaleTo(Widgetset().ScreenPixelsPerInch()); }

void TForm::ScaleTo(int pixelsPerInch)
{
    const int from = PixelsPerInch;
    // A zero or negative value on either side has no usable ratio, and an equal one changes
    // nothing; PixelsPerInch then stays as it is.
    if (!Scaled || from <= 0 || pixelsPerInch <= 0 || pixelsPerInch == from) return;
    // Rescale needs the scale before and after the change, so the old one is kept before FScale is
    // overwritten.
    const TScale was = FScale;
    FScale = FScale.Times(pixelsPerInch, from);
    PixelsPerInch = pixelsPerInch;
    TextHeight = FScaledTextHeight.Rescale(TextHeight, was, FScale);
    // Both sizes are worked out before the font and controls are touched and applied after them.
    // Going from 96 to 120 pixels per inch, a client area designed as 320 by 240 becomes 400 by
    // 300.
    const int clientWidth = FScaledClientWidth.Rescale(FClientWidth, was, FScale);
    const int clientHeight = FScaledClientHeight.Rescale(FClientHeight, was, FScale);
    // The whole form reaches the new scale even when a control fails to fit
    // its text on the way; the error goes on afterwards.
    std::exception_ptr failure;
    try {
        ScaleOwnFont(was);
        ChangeScaleOfEach(Controls(), pixelsPerInch, from);
    } catch (...) {
        failure = std::current_exception();
    }
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    if (failure) std::rethrow_exception(failure);
}

void TForm::SetBorderStyle(TBorderStyle value)
{
    // Stored before the refit, because Frame is handed the form and has to find the new border on
    // it.
    FBorderStyle = value;
    FitToClientSize();  // the frame goes with the border
    Changed(TChange::Border);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    FBorderIcons = icons;
    Changed(TChange::TitleButtons);
}

// With all three icons asked for the set is 7; taking out biMaximize (4) leaves 3. Asking for
// minimise and maximise without the system menu gives 0. With no widgetset yet, a fixed-size form
// is taken as one that cannot be maximised.
TBorderIcons TForm::TitleButtons() const
{
    if (FBorderStyle == TBorderStyle::bsNone || !(FBorderIcons & biSystemMenu)) return 0;
    TBorderIcons buttons = FBorderIcons;
    const bool fixedSize = FBorderStyle == TBorderStyle::bsSingle;
    if (fixedSize && !(HasWidgetset() && Widgetset().CanMaximiseFixedSize())) buttons &= ~biMaximize;
    return buttons;
}

TIcon TForm::Icon() const { return Application ? Application->Icon : TIcon{}; }

void TForm::ApplyToWindow(TChange what)
{
    auto& window = WindowClass<TWSForm>();
    switch (what) {
    case TChange::Visible: return Visible() ? window.Show(*this) : window.Hide(*this);
    case TChange::TitleButtons: return window.SetTitleButtons(*this);
    case TChange::Icon: return window.SetIcon(*this);
    case TChange::Border:  // the size rule and the title bar go with the border
        window.SetBounds(*this);
        return window.SetTitleButtons(*this);
    default: return TWinControl::ApplyToWindow(what);
    }
}

void TForm::SetClientWidth(int width)
{
    FClientWidth = width;
    FitToClientSize();
}

void TForm::SetClientHeight(int height)
{
    FClientHeight = height;
    FitToClientSize();
}

void TForm::FrameChanged()
{
    RunGuarded(this, [this] { FitToClientSize(); });
}

// The place is set first, with the old size, since FitToClientSize keeps Left and Top. The last
// refit is needed even where ScaleTo returns early, as for a form that is not Scaled: its client
// size stays but its frame may differ.
void TForm::PixelsPerInchChanged(int pixelsPerInch, const TRect& suggestedOuterRect)
{
    RunGuarded(this, [&] {
        SetBounds(suggestedOuterRect.Left, suggestedOuterRect.Top, Width(), Height());
        ScaleTo(pixelsPerInch);
        FitToClientSize();  // the frame, too, is drawn at the new pixels per inch
    });
}

// The four members of frame are the thicknesses of its edges, not a rectangle's corners. Edges of
// 8, 31, 8 and 8 round a client area of 320 by 240 give outer bounds of 336 by 279. Without a
// widgetset the edges are zero and the outer size equals the client size.
void TForm::FitToClientSize()
{
    const TRect frame = HasWidgetset() ? WindowClass<TWSForm>().Frame(*this) : TRect{};
    SetBounds(Left(), Top(), frame.Left + FClientWidth + frame.Right, frame.Top + FClientHeight + frame.Bottom);
}

void TForm::Show()
{
    HandleNeeded();
    SetVisible(true);
    if (TWinControl* first = FirstFocusControl()) first->SetFocus();
}

// Closing hides the form and does not destroy it, so it can be shown again; closing the main form
// also ends the program.
void TForm::Close()
{
    SetVisible(false);
    if (Application && Application->MainForm() == this) Application->Terminate();
}

// The focus is chosen after OnActivate has run, so a handler that calls SetActiveControl decides
// where it goes.
void TForm::WindowActivated()
{
    RunGuarded(this, [this] {
        if (Application) Application->FormActivated(*this);
    });
    RunGuarded(this, [this] {
        if (TWinControl* focus = FirstFocusControl(); focus && focus != this && focus->CanFocus()) focus->SetFocus();
    });
}

void TForm::FocusGained()
{
    // The form itself is left out, as focusing it again would only lead back here.
    if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) FActiveControl->SetFocus();
}

void TForm::CloseRequested()
{
    RunGuarded(this, [this] { Close(); });
}

// Ctrl+Tab is left unhandled. Other Tab presses that stay in the form count as handled even when
// there is no next control. Any key but Tab is taken as an arrow: Right and Down go forward, the
// rest back.
bool TForm::DialogKey(TDialogKey key, TShiftState shift)
{
    bool handled = false;
    RunGuarded(this, [&] {
        if (key == TDialogKey::Tab) {
            if (shift & ssCtrl) return;
            if (TabLeavesHere(!(shift & ssShift))) return;
            if (TWinControl* next = FindNextControl(FActiveControl, !(shift & ssShift), true, false))
                next->SetFocus();
            handled = true;
            return;
        }
        // The arrow keys move through the option buttons of a group, checking each.
        auto* option = dynamic_cast<TRadioButton*>(FActiveControl);
        if (!option) return;
        const bool forward = key == TDialogKey::Right || key == TDialogKey::Down;
        // The result is used without a null test, so NextInGroup has to return a button even for a
        // group of one.
        TRadioButton* next = option->NextInGroup(forward);
        next->SetFocus();
        next->SetChecked(true);
        handled = true;
    });
    return handled;
}

// With tab stops A, B and C, Tab leaves from C and shift+Tab from A. A form without stops is left
// at once; one with stops but no active control is not.
bool TForm::TabLeavesHere(bool forward) const
{
    if (!HasWidgetset() || !Widgetset().TabLeavesTheForm()) return false;
    std::vector<TWinControl*> stops;
    for (TWinControl* control : TabOrderList())
        if (control->CanFocus() && control->TabStop()) stops.push_back(control);
    return stops.empty() || FActiveControl == (forward ? stops.back() : stops.front());
}

// The active control is returned without asking whether it can take the focus; WindowActivated
// checks that itself. Callers also test for null.
TWinControl* TForm::FirstFocusControl() const
{
    if (FActiveControl) return FActiveControl;
    return FindNextControl(nullptr, true, true, false);
}

// ---- TApplication ----

namespace {
// The name of a file without its folder and its last extension.
std::string FileStem(const std::string& fileName)
{
#ifdef _WIN32
    constexpr const char* kSeparators = "/\\";
#else
    constexpr const char* kSeparators = "/";
#endif
    const auto slash = fileName.find_last_of(kSeparators);
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // The folder is already cut off, so a dot in its name does no harm. "Demo.tar.gz" becomes
    // "Demo.tar", while ".profile" keeps its leading dot and so its whole name.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}
}  // namespace

TApplication::TApplication(TComponent* owner, const std::string& exeName)
    : TComponent(owner), Title(FileStem(exeName))
{
    if (HasWidgetset()) Icon = Widgetset().LoadApplicationIcon("MAINICON");
}

TApplication::~TApplication()
{
    // The forms go first, while Application still answers them.
    while (!Components().empty()) Free(Components().back());
    if (Application == this) Application = nullptr;
}

const TClassInfo& TApplication::StaticClass()
{
    static const TClassInfo info{.Name = "TApplication", .Parent = &TComponent::StaticClass()};
    return info;
}

void TApplication::Initialize() {}

void TApplication::Run()
{
    if (FMainForm && ShowMainForm) FMainForm->Show();
    // Terminate may already have been called, for instance by a main form closed while being
    // shown; the loop is then not entered.
    if (!FTerminated) Widgetset().RunLoop();
}

void TApplication::Terminate()
{
    FTerminated = true;
    Widgetset().Quit();
}

void TApplication::HandleException(TObject* sender)
{
    if (HasWidgetset()) Widgetset().ReleaseCapture();
    const auto report = [&](Exception& error) {
        if (OnException)
            OnException(sender, &error);
        else
            ShowException(&error);
    };
    // Rethrowing sorts the exception by type. EAbort must come before the wider clauses or it
    // would be reported. Foreign exceptions are wrapped so that OnException gets an Exception in
    // every case; a wrapper lives only for the report, so a handler must not keep the pointer.
    try {
        throw;
    } catch (EAbort&) {
    } catch (Exception& error) {
        report(error);
    } catch (std::exception& error) {
        Exception wrapped(error.what());
        report(wrapped);
    } catch (...) {
        Exception wrapped("");
        report(wrapped);
    }
}

void TApplication::ShowException(Exception* error)
{
    Widgetset().ShowErrorBox(error->Message(), Title);
}

void TApplication::FormActivated(TForm& form)
{
    if (FLastActiveForm == &form) return;
    // Recorded before the handler runs, so activating the same form again from inside it does not
    // fire OnActivate twice.
    FLastActiveForm = &form;
    if (form.OnActivate) form.OnActivate(&form);
}

// Called from the destructor of TForm, when the derived part is gone, so only the address is used.
// Once the main form is cleared, the next form made by CreateForm takes its place.
void TApplication::FormDestroyed(TForm& form)
{
    if (FLastActiveForm == &form) FLastActiveForm = nullptr;
    if (FMainForm == &form) FMainForm = nullptr;
}
