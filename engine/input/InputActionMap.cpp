/*
 * Calls on a map are passed to its actions in the order they were added, and lookup by name gives
 * the first match.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

namespace engine {

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& a : _actions) {
        if (a->name() == name) return a.get();
    }
    return nullptr;
}

bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->enabled(); });
}

void InputActionMap::Enable() {
    for (const auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : _actions) a->Disable();
}

// Names are not checked for duplicates here. The returned reference survives later additions,
// since each action is allocated on its own.
InputAction& InputActionMap::AddAction(std::string name, std::string id, InputActionType type,
                                       std::string expectedControlType) {
    _actions.push_back(
        std::make_unique<InputAction>(*this, std::move(name), std::move(id), type, std::move(expectedControlType)));
    return *_actions.back();
}

}  // namespace engine
