#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/scene/Handle.h"

namespace engine {

class Clock;

// The devices and the actions they drive. The window layer feeds the devices whenever its
// events arrive:
//   pointer.SetPosition(x, y)    screen pixels, origin at the bottom left
//   pointer.SetPressed(bool)     mouse button or first finger down / up
//   keyboard.SetKey(Key, bool)   key down / up
// and the engine delivers the changes, in the order they happened, once per frame (step 3):
// headless runs queue gestures on `scriptedPointer` instead.
class InputSystem {
private:
    InputEventQueue _queue;  // first, so the devices can take it

public:
    explicit InputSystem(const Clock& clock) : _clock(clock) {}
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    Pointer pointer{_queue};
    Keyboard keyboard{_queue};
    ScriptedPointer scriptedPointer{pointer};

    // Plays the scripted pointer's next frame, then delivers every queued change to the enabled
    // actions. Runs once per frame; a second call in the same frame does nothing.
    void Update();
    // The control's current value on its device.
    Vec2 CurrentValue(ControlRef control) const;
    std::size_t enabledActionCount() const { return _enabled.size(); }

private:
    friend class InputAction;
    void Register(InputAction& action);
    void Unregister(InputAction& action);

    const Clock& _clock;
    std::vector<Handle<InputAction>> _enabled;  // in the order they were enabled
    bool _updated = false;
    std::uint64_t _lastFrame = 0;
};

}  // namespace engine
