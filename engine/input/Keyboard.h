#pragma once

#include <array>

#include "engine/input/InputControl.h"
#include "engine/input/InputEvent.h"

namespace engine {

// The keyboard, fed by the window layer (`SetKey(Key::Escape, true)` on key down, false on
// key up); changes are delivered as action notifications at step 3 of the next frame.
class Keyboard {
public:
    explicit Keyboard(InputEventQueue& queue) : _queue(queue) {}
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void SetKey(Key key, bool down);
    bool IsDown(Key key) const { return _down[static_cast<std::size_t>(key)]; }

private:
    InputEventQueue& _queue;
    std::array<bool, kKeyCount> _down{};
};

}  // namespace engine
