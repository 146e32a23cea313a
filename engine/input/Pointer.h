#pragma once

#include "engine/input/InputEvent.h"
#include "engine/math/Vec2.h"

namespace engine {

// The mouse or the first touch. The window layer feeds it as its events arrive; the input
// system turns the changes into action notifications at step 3 of the next frame.
// Positions are screen pixels with the origin at the bottom left (SDL's y grows downward:
// pass height - y).
class Pointer {
public:
    explicit Pointer(InputEventQueue& queue) : _queue(queue) {}
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    void SetPosition(Vec2 pixels);
    void SetPosition(float x, float y) { SetPosition(Vec2{x, y}); }
    // Mouse button down or finger on the screen.
    void SetPressed(bool pressed);

    Vec2 position() const { return _position; }
    bool pressed() const { return _pressed; }

private:
    InputEventQueue& _queue;
    Vec2 _position;
    bool _pressed = false;
};

}  // namespace engine
