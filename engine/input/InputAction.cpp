/*
 * Control changes become started, performed and canceled notifications here. Process picks the
 * bindings that match an event's control, Drive runs the state machine of the press interaction or
 * the action type, and Notify sets the phase and calls the handlers. Handlers may disable or
 * destroy the action, so a false result travels back up through these calls and stops them from
 * touching its members. The phase and value are shared by all bindings, while press tracking is
 * kept per binding.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::uint64_t InputNotification::Add(Handler handler, const void* owner) {
    const std::uint64_t id = _nextId++;
    // The shared pointer lets Raise copy the list without copying the callables, and keeps a
    // handler alive if it removes itself while running.
    _handlers.push_back({id, owner, std::make_shared<Handler>(std::move(handler))});
    return id;
}

void InputNotification::Remove(std::uint64_t id) {
    std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
}

void InputNotification::RemoveOwner(const void* owner) {
    // A null owner matches the handlers that were added without one.
    std::erase_if(_handlers, [owner](const Entry& e) { return e.owner == owner; });
}

void InputNotification::Raise(const InputCallbackContext& context) const {
    // Iterating over a local copy keeps the loop valid when a handler adds or removes entries, or
    // destroys the action holding this list. A handler removed during the call still runs this
    // time.
    const auto snapshot = _handlers;
    for (const Entry& e : snapshot) (*e.handler)(context);
}

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType)
    : _map(map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(std::move(expectedControlType)) {}

InputSystem& InputAction::system() const { return _map.asset().system(); }

void InputAction::AddBinding(InputBinding binding, ControlRef control, std::optional<PressInteraction> press) {
    // Both lists grow together: index i in one describes the same binding as index i in the other.
    _bindings.push_back(std::move(binding));
    _resolved.push_back({control, press, false});
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    // Start from the controls' present values, so a position reads right before it first moves.
    if (!_resolved.empty()) _value = system().CurrentValue(_resolved.front().control);
    for (auto& r : _resolved) r.waitingForRelease = false;
    system().Register(*this);
}

void InputAction::Disable() {
    if (!_enabled) return;
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // The flag is cleared before the handlers run, so a nested Disable returns at once and a
    // handler can enable the action again.
    _enabled = false;
    system().Unregister(*this);
    for (auto& r : _resolved) r.waitingForRelease = false;
    if (inProgress) {
        const auto token = LifeToken();
        // No control caused this cancel, so the context carries a default control and time 0,
        // along with the last value.
        InputCallbackContext ctx{this, InputActionPhase::Canceled, {}, _value, 0};
        canceled.Raise(ctx);
        if (token.expired()) return;
    }
    // If a canceled handler enabled the action again, the phase set by Enable must stand.
    if (!_enabled) _phase = InputActionPhase::Disabled;
}

bool InputAction::BindingUsable(std::size_t index) const {
    const InputActionAsset& asset = _map.asset();
    const ControlRef control = _resolved[index].control;
    // A list that is set but empty blocks all devices, unlike an unset one.
    if (asset.devices &&
        std::find(asset.devices->begin(), asset.devices->end(), control.device) == asset.devices->end()) {
        return false;
    }
    if (!asset.bindingMask) return true;
    const InputBinding& mask = *asset.bindingMask;
    const InputBinding& binding = _bindings[index];
    if (!mask.path.empty() && mask.path != binding.path) return false;
    if (mask.groups.empty()) return true;
    // Empty pieces are dropped: "A;;B" gives A and B.
    auto groupsOf = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto end = std::min(text.find(';', start), text.size());
            if (end > start) out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    const auto wanted = groupsOf(mask.groups);
    const auto have = groupsOf(binding.groups);
    // One shared group is enough. A binding without groups fails here, because the mask asks for
    // at least one.
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const std::string& g) { return std::find(have.begin(), have.end(), g) != have.end(); });
}

void InputAction::Process(const InputEvent& event, float time) {
    for (std::size_t i = 0; i < _resolved.size(); ++i) {
        if (!(_resolved[i].control == event.control) || !BindingUsable(i)) continue;
        // Stopping at once matters: after a false result the action, and _resolved with it, may be
        // gone.
        if (!Drive(i, event.value, time)) return;
    }
}

bool InputAction::Notify(InputNotification InputAction::*which, InputActionPhase phase, std::size_t index, float time) {
    _phase = phase;
    const auto token = LifeToken();
    (this->*which).Raise(InputCallbackContext{this, phase, _resolved[index].control, _value, time});
    // The token is tested first because _enabled may only be read while the action still exists.
    return !token.expired() && _enabled;
}

bool InputAction::Drive(std::size_t index, Vec2 value, float time) {
    using Phase = InputActionPhase;
    _value = value;
    Resolved& r = _resolved[index];
    // A press interaction takes over completely, so the action type plays no part for such a
    // binding. With pressPoint 0.3, the values 0.2, 0.4, 0.1 give nothing, a press, then a
    // release.
    if (r.press) {
        const bool actuated = value.Magnitude() >= r.press->pressPoint;
        using Behavior = PressInteraction::Behavior;
        if (!r.waitingForRelease && actuated) {
            // Set before notifying, since a handler may destroy the action or reset this flag
            // through Disable.
            r.waitingForRelease = true;
            if (!Notify(&InputAction::started, Phase::Started, index, time)) return false;
            if (r.press->behavior != Behavior::ReleaseOnly) {
                if (!Notify(&InputAction::performed, Phase::Performed, index, time)) return false;
            }
        } else if (r.waitingForRelease && !actuated) {
            r.waitingForRelease = false;
            if (r.press->behavior != Behavior::PressOnly) {
                if (!Notify(&InputAction::performed, Phase::Performed, index, time)) return false;
            }
            if (r.press->behavior != Behavior::ReleaseOnly) {
                if (!Notify(&InputAction::canceled, Phase::Canceled, index, time)) return false;
            }
            // Going back to Waiting raises nothing; it only makes the action ready for the next
            // press.
            _phase = Phase::Waiting;
        }
        return true;
    }
    switch (_type) {
        case InputActionType::PassThrough:
            return Notify(&InputAction::performed, Phase::Performed, index, time);
        case InputActionType::Button: {
            // The shared phase filters repeats: 0.7, 0.8, 0.2 gives started and performed, then
            // nothing, then canceled.
            const bool actuated = value.x >= 0.5f;
            if (actuated && _phase == Phase::Waiting) {
                if (!Notify(&InputAction::started, Phase::Started, index, time)) return false;
                return Notify(&InputAction::performed, Phase::Performed, index, time);
            }
            if (!actuated && (_phase == Phase::Started || _phase == Phase::Performed)) {
                if (!Notify(&InputAction::canceled, Phase::Canceled, index, time)) return false;
                _phase = Phase::Waiting;
            }
            return true;
        }
        case InputActionType::Value: {
            // The comparison is exact, with no dead zone. The values 0.2, 0.6, 0 give started and
            // performed, then performed, then canceled.
            const bool isDefault = value.SqrMagnitude() == 0.0f;
            if (!isDefault) {
                if (_phase == Phase::Waiting && !Notify(&InputAction::started, Phase::Started, index, time))
                    return false;
                return Notify(&InputAction::performed, Phase::Performed, index, time);
            }
            if (_phase != Phase::Waiting) {
                if (!Notify(&InputAction::canceled, Phase::Canceled, index, time)) return false;
                _phase = Phase::Waiting;
            }
            return true;
        }
    }
    return true;
}

}  // namespace engine
