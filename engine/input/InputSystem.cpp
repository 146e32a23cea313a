/*
 * Hands the changes queued by the devices to the enabled actions, one batch per frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/time/Clock.h"

namespace engine {

void InputSystem::Update() {
    const std::uint64_t frame = _clock.frameCount();
    // _updated lets the first call through even when the frame count is 0, the initial value of
    // _lastFrame.
    if (_updated && frame == _lastFrame) return;
    _updated = true;
    _lastFrame = frame;

    // Must run before the queue is taken, so that scripted changes are delivered in this same
    // frame.
    scriptedPointer.Tick();
    // Handlers may move devices again; those changes wait for the next frame.
    const InputEventQueue events = std::exchange(_queue, {});
    for (const InputEvent& event : events) {
        // Copied for each event, because Register and Unregister may change _enabled while a
        // handler runs.
        const auto snapshot = _enabled;
        for (const auto& handle : snapshot) {
            InputAction* action = handle.Get();
            if (action && action->enabled()) action->Process(event, _clock.time());
        }
    }
}

Vec2 InputSystem::CurrentValue(ControlRef control) const {
    if (control.device == InputDeviceKind::Pointer) {
        if (control.control == kPointerPosition) return pointer.position();
        return Vec2{pointer.pressed() ? 1.0f : 0.0f, 0.0f};
    }
    return Vec2{keyboard.IsDown(static_cast<Key>(control.control)) ? 1.0f : 0.0f, 0.0f};
}

void InputSystem::Register(InputAction& action) { _enabled.emplace_back(&action); }

void InputSystem::Unregister(InputAction& action) {
    // Handles whose action is gone are dropped in the same pass.
    std::erase_if(_enabled, [&](const Handle<InputAction>& h) { return !h || h.Get() == &action; });
}

}  // namespace engine
