#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputBinding.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Handle.h"

namespace engine {

class InputAction;
class InputActionMap;
class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What a notification handler is told. Valid during the call only.
struct InputCallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    ControlRef control;
    Vec2 value;
    float time = 0;  // game time of the frame that delivered it

    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
    template <class T>
    T ReadValue() const;
};

template <>
inline Vec2 InputCallbackContext::ReadValue<Vec2>() const {
    return value;
}
template <>
inline float InputCallbackContext::ReadValue<float>() const {
    return value.x;
}

// One of an action's three notifications. Handlers run in the order they were added; one added
// or removed by a handler counts from the next notification on.
class InputNotification {
public:
    using Handler = std::function<void(const InputCallbackContext&)>;

    // `owner` groups handlers so they can be removed together.
    std::uint64_t Add(Handler handler, const void* owner = nullptr);
    void Remove(std::uint64_t id);
    void RemoveOwner(const void* owner);
    std::size_t count() const { return _handlers.size(); }
    void Raise(const InputCallbackContext& context) const;

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> _handlers;
    std::uint64_t _nextId = 1;
};

// An action of a map, driven by the controls of its bindings while enabled.
//   PassThrough: every change of a bound control performs it.
//   Button: started and performed when pressed, cancelled when released.
//   Value: started and performed when it leaves the default, performed on every change,
//     cancelled when it returns to the default.
//   "Press" interaction: started on press; PressOnly performs on press and cancels on release,
//     ReleaseOnly performs on release, PressAndRelease performs on both and cancels on release.
// Disabling an action that is started or performed cancels it.
class InputAction final : public Object {
public:
    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType);

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionType type() const { return _type; }
    const std::string& expectedControlType() const { return _expectedControlType; }
    InputActionMap& actionMap() const { return _map; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }

    bool enabled() const { return _enabled; }
    InputActionPhase phase() const { return _phase; }
    void Enable();
    void Disable();

    template <class T>
    T ReadValue() const;
    bool IsPressed() const { return _value.x >= 0.5f; }

    InputNotification started;
    InputNotification performed;
    InputNotification canceled;

    // Definition time: adds a binding whose path resolved to `control`.
    void AddBinding(InputBinding binding, ControlRef control, std::optional<PressInteraction> press);

private:
    friend class InputSystem;

    struct Resolved {
        ControlRef control;
        std::optional<PressInteraction> press;
        bool waitingForRelease = false;
    };

    InputSystem& system() const;
    bool BindingUsable(std::size_t index) const;
    // Feeds a control change to the bindings it drives.
    void Process(const InputEvent& event, float time);
    // Answers false when a handler disabled or destroyed the action.
    bool Drive(std::size_t index, Vec2 value, float time);
    bool Notify(InputNotification InputAction::*which, InputActionPhase phase, std::size_t index, float time);

    InputActionMap& _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    std::vector<InputBinding> _bindings;
    std::vector<Resolved> _resolved;
    bool _enabled = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    Vec2 _value;
};

template <>
inline Vec2 InputAction::ReadValue<Vec2>() const {
    return _value;
}
template <>
inline float InputAction::ReadValue<float>() const {
    return _value.x;
}

}  // namespace engine
