#pragma once
// The event types that published handlers are bound to.

#include <cstdint>
#include <functional>

class TObject;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// A set of shift-state flags; ssDouble marks the second press of a double click.
enum TShiftStateFlag : std::uint8_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = std::uint8_t;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
