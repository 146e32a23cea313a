/*
 * Records which keys are down and queues an event when a state changes, so repeated key-down
 * reports add nothing.
 */
#include "engine/input/Keyboard.h"

namespace engine {

void Keyboard::SetKey(Key key, bool down) {
    bool& state = _down[static_cast<std::size_t>(key)];
    if (state == down) return;
    state = down;
    _queue.push_back({ControlRef{InputDeviceKind::Keyboard, static_cast<int>(key), ControlType::Button},
                      Vec2{down ? 1.0f : 0.0f, 0.0f}});
}

}  // namespace engine
