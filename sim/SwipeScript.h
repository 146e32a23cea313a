#pragma once

#include <optional>

#include "engine/math/Vec2.h"

namespace engine {
class InputSystem;
struct Screen;
}  // namespace engine

namespace Quillmarch::sim {

// The direction of a swipe letter: U (0, 1), D (0, -1), L (-1, 0), R (1, 0); none for any other.
std::optional<engine::Vec2> SwipeDirection(char letter);

// Queues a real drag on the scripted pointer: pressed at the centre of the screen, moved a
// quarter of the screen width along `dir` in the next frame (far past the swipe threshold),
// released in the frame after. Screen y grows upward, as the pointer's does.
void QueueSwipe(engine::InputSystem& input, const engine::Screen& screen, engine::Vec2 dir);

}  // namespace Quillmarch::sim
