#pragma once
// The converter as its rules describe it, written on its own: it shares no
// code with the window or the segment code. The storms compare the real
// thing with it after every event.

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "WindowFacts.h"

namespace storm {

// The storms' seed: fixed, or DRAVOLIN_STORM_SEED=N to replay another.
inline unsigned Seed()
{
    const char* replay = std::getenv("DRAVOLIN_STORM_SEED");
    return replay ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10)) : 20261215;
}

// The window's layout in client coordinates.
struct Box {
    int Left, Top, Width, Height;
    bool Contains(int x, int y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }
};
template <std::size_t N>
constexpr std::array<Box, N> Boxes(const std::array<WindowRow, N>& rows)
{
    std::array<Box, N> boxes{};
    for (std::size_t i = 0; i < N; ++i) boxes[i] = {rows[i].Left, rows[i].Top, rows[i].Width, rows[i].Height};
    return boxes;
}
constexpr auto kBars = Boxes(kBarRows);
constexpr auto kOptions = Boxes(kOptionRows);
constexpr auto kPanels = Boxes(kPanelRows);
constexpr int kClientWidth = kForm.Width, kClientHeight = kForm.Height;

// The digits of a value in a radix, most significant first, no leading zeros.
std::string Digits(unsigned value, unsigned radix)
{
    std::string text;
    do {
        text.insert(text.begin(), "0123456789abcdef"[value % radix]);
        value /= radix;
    } while (value);
    return text;
}

std::string Padded(std::string text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// The converter as its rules describe it.
struct Model {
    std::array<bool, 7> Lit{};
    int Checked = 0;  // BIN
    int Focus = 0;    // the first tab stop takes the focus when the window is shown
    bool Activated = false;
    std::string Cathode = "valor", Anode = "Label2";
    int Refreshes = 0;
    std::vector<std::string> Boxes;  // the texts of the error boxes shown
    // A failure of the library to come: reported in a box with its text, or silent.
    struct Failure {
        bool Silent;
        std::string Text;
    };
    std::optional<Failure> MeasureFails, FocusFails;

    // A handler stops at a failure of the library, which is reported.
    void Fail(std::optional<Failure>& armed)
    {
        if (!armed->Silent) Boxes.push_back(armed->Text);
        armed.reset();
    }

    // A label measures its text only when its caption changes; the caption
    // is written before it is measured.
    bool Write(std::string& caption, const std::string& text)
    {
        if (caption == text) return true;
        caption = text;
        if (!MeasureFails) return true;
        Fail(MeasureFails);
        return false;
    }

    void Refresh()
    {
        ++Refreshes;
        unsigned code = 0;
        for (int i = 0; i < 7; ++i) code |= unsigned(Lit[i]) << i;
        const unsigned radix[] = {2, 8, 10, 16};
        std::string cathode = Digits(code, radix[Checked]), anode = Digits(code ^ 0xFF, radix[Checked]);
        if (Checked == 0) cathode = Padded(cathode, 8);
        if (Checked == 3) cathode = Padded(cathode, 2);
        if (Write(Cathode, cathode)) Write(Anode, anode);
    }

    // A press on a bar toggles white and red and refreshes.
    void Press(int x, int y)
    {
        for (int i = 0; i < 7; ++i)
            if (kBars[i].Contains(x, y)) {
                Lit[i] = !Lit[i];
                Refresh();
            }
    }

    // A press anywhere in the client area. An option takes the focus on a
    // press of any button, and a left button released over it clicks it.
    void PressAt(int x, int y, bool left, bool releasedOver)
    {
        for (int i = 0; i < 4; ++i)
            if (kOptions[i].Contains(x, y)) {
                Focus = i;
                if (left && releasedOver) Check(i);
                return;
            }
        Press(x, y);
    }

    void Check(int option)
    {
        if (option == Checked) return;
        Checked = option;
        Refresh();
    }

    // Tab goes to the next tab stop, the checked option being the only one.
    void Tab()
    {
        if (FocusFails) return Fail(FocusFails);
        Focus = Checked;
    }

    // An arrow moves the focus round the group and checks the option it lands on.
    void Arrow(bool forward)
    {
        if (FocusFails) return Fail(FocusFails);
        Focus = (Focus + (forward ? 1 : 3)) % 4;
        Check(Focus);
    }

    // The first activation refreshes; every activation then puts the focus
    // back on the option that had it, a focus move that can fail.
    void Activate()
    {
        if (!Activated) {
            Activated = true;
            Refresh();
        }
        if (FocusFails) Fail(FocusFails);
    }
};

}  // namespace storm
