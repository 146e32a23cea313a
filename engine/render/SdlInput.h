#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/InputControl.h"
#include "engine/math/Vec2.h"

union SDL_Event;

namespace engine {

class InputSystem;

// Turns SDL's mouse, touch and keyboard events into changes of the engine's pointer and
// keyboard. The latest finger down is the pointer until it lifts (fingers already down then
// count no more); mouse events that SDL makes up from touches are ignored so that a tap counts
// once.
class SdlInput {
public:
    explicit SdlInput(InputSystem& input) : _input(input) {}

    // `pixelsPerPoint` and the drawing surface's size in pixels convert SDL's coordinates
    // (window points, or 0..1 for touches, y down) to the pointer's pixels (y up).
    void Feed(const SDL_Event& event, Vec2 pixelsPerPoint, int pixelWidth, int pixelHeight);

private:
    InputSystem& _input;
    std::optional<std::int64_t> _finger;
};

// The engine's key for an SDL key code, or none for keys the game does not use.
std::optional<Key> KeyFromSdl(std::int32_t keycode);

}  // namespace engine
