#pragma once
// What a user does, one step of a batch that a driver plays in one go
// (Driver::Play): a click of any button, once or twice, with a modifier
// held through it; a press released at another place; a key chord. Places
// are in client coordinates; nothing here knows how a platform delivers it.

#include <ostream>
#include <string>
#include <utility>

#include "Image.h"

struct Input {
    enum class Kind { Click, Drag, Key };
    Kind What = Kind::Click;
    Point At{};        // Click: where; Drag: where the button goes down
    Point To{};        // Drag: where it comes up
    int Button = 1;    // 1 left, 2 middle, 3 right
    int Count = 1;     // Click: 2 is a double click
    std::string Held;  // Click: "shift" or "ctrl" held through it, or nothing
    std::string Keys;  // Key: one chord as Driver::Key names it

    static Input Click(Point at, int button, int count, std::string held = {})
    {
        return {Kind::Click, at, {}, button, count, std::move(held), {}};
    }
    static Input Drag(Point from, Point to, int button) { return {Kind::Drag, from, to, button, 1, {}, {}}; }
    static Input Key(std::string keys) { return {Kind::Key, {}, {}, 1, 1, {}, std::move(keys)}; }
};

// One line of a failure message: "click 3 x2 at 40,100 with ctrl",
// "drag 1 from 10,20 to 150,225", "key shift+Tab".
inline std::ostream& operator<<(std::ostream& out, const Input& input)
{
    switch (input.What) {
    case Input::Kind::Click:
        out << "click " << input.Button;
        if (input.Count != 1) out << " x" << input.Count;
        out << " at " << input.At.X << "," << input.At.Y;
        if (!input.Held.empty()) out << " with " << input.Held;
        return out;
    case Input::Kind::Drag:
        return out << "drag " << input.Button << " from " << input.At.X << "," << input.At.Y << " to " << input.To.X
                   << "," << input.To.Y;
    case Input::Kind::Key:
        return out << "key " << input.Keys;
    }
    return out;
}
