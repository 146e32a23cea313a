#pragma once

#include <vector>

#include "engine/input/InputControl.h"
#include "engine/math/Vec2.h"

namespace engine {

// A change of one control's value; buttons carry 0 or 1 in `value.x`.
struct InputEvent {
    ControlRef control;
    Vec2 value;
};

// Changes reported by the devices since the input system last delivered them, in order.
using InputEventQueue = std::vector<InputEvent>;

}  // namespace engine
