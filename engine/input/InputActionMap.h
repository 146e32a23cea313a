#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionAsset;

// A named group of actions, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id)
        : _asset(asset), _name(std::move(name)), _id(std::move(id)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return _asset; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
    // Null when the map has no action of that name.
    InputAction* FindAction(std::string_view name) const;

    // True while any of its actions is enabled.
    bool enabled() const;
    void Enable();
    void Disable();

    InputAction& AddAction(std::string name, std::string id, InputActionType type, std::string expectedControlType);

private:
    InputActionAsset& _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace engine
