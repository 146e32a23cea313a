/*
 * Turns a move letter into a unit vector and plays such a vector through the pointer input rather
 * than calling the game directly.
 */
#include "sim/SwipeScript.h"

#include "engine/input/InputSystem.h"
#include "engine/services/Screen.h"

namespace Quillmarch::sim {

std::optional<engine::Vec2> SwipeDirection(char letter) {
    switch (letter) {
        case 'U':
            return engine::Vec2{0, 1};
        case 'D':
            return engine::Vec2{0, -1};
        case 'L':
            return engine::Vec2{-1, 0};
        case 'R':
            return engine::Vec2{1, 0};
        default:
            return std::nullopt;
    }
}

void QueueSwipe(engine::InputSystem& input, const engine::Screen& screen, engine::Vec2 dir) {
    const engine::Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};
    // The width scales both axes: on a 400 by 800 screen a swipe up travels 100.
    input.scriptedPointer.Drag(centre, centre + dir * (screen.width * 0.25f), 1);
}

}  // namespace Quillmarch::sim
