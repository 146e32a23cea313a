#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControl.h"

namespace engine {

class InputSystem;

// A definition that cannot be used; the message names the source and the field.
class InputDefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> devicePaths;
};

// A set of action maps built from a JSON text definition:
//   {"name": "...", "maps": [{"name", "id", "actions": [{"name", "id", "type", "expectedControlType",
//    "processors", "interactions"}], "bindings": [{"name", "id", "path", "interactions",
//    "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}], "controlSchemes": []}
// Action types are "Value", "Button" and "PassThrough"; the one interaction known is "Press" with
// optional parameters, as in "Press(behavior=2)" or "Press(pressPoint=0.3)". Every map, action and
// binding carries an id, unique within the set.
class InputActionAsset {
public:
    // Throws InputDefinitionError; `source` (a file name) starts every message.
    static std::unique_ptr<InputActionAsset> FromJson(InputSystem& system, std::string_view text,
                                                      const std::string& source);
    // Reads the file and builds the set from it; throws InputDefinitionError.
    static std::unique_ptr<InputActionAsset> FromFile(InputSystem& system, const std::string& path);

    InputActionAsset(InputSystem& system, std::string name) : _system(system), _name(std::move(name)) {}
    // Disables every action first, so nothing is left registered with the input system.
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    InputSystem& system() const { return _system; }
    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return _maps; }
    const std::vector<InputControlScheme>& controlSchemes() const { return _controlSchemes; }
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or an action name looked up through every map in order.
    InputAction* FindAction(std::string_view name) const;
    bool Contains(const InputAction& action) const;
    // Every action, map by map.
    std::vector<InputAction*> actions() const;

    bool enabled() const;
    void Enable();
    void Disable();

    // When set, only bindings that match it drive actions: the same path, where it has one, and
    // one of its groups, where it has some.
    std::optional<InputBinding> bindingMask;
    // When set, only these devices drive the set's actions.
    std::optional<std::vector<InputDeviceKind>> devices;

    InputActionMap& AddMap(std::string name, std::string id);
    void AddControlScheme(InputControlScheme scheme) { _controlSchemes.push_back(std::move(scheme)); }

private:
    InputSystem& _system;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _controlSchemes;
};

}  // namespace engine
