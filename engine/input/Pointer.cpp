/*
 * Keeps the pointer's state and queues an event for each change.
 */
#include "engine/input/Pointer.h"

namespace engine {

void Pointer::SetPosition(Vec2 pixels) {
    // Compared exactly per axis, because Vec2's == would swallow moves shorter than 0.00001.
    if (pixels.x == _position.x && pixels.y == _position.y) return;
    _position = pixels;
    _queue.push_back({ControlRef{InputDeviceKind::Pointer, kPointerPosition, ControlType::Vector2}, pixels});
}

void Pointer::SetPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    _queue.push_back(
        {ControlRef{InputDeviceKind::Pointer, kPointerPress, ControlType::Button}, Vec2{pressed ? 1.0f : 0.0f, 0.0f}});
}

}  // namespace engine
