/*
 * A JSON definition is checked field by field and turned into maps, actions and bindings, which
 * the rest of the code then looks up, enables and disables. FromFile loads the bytes and hands
 * them to FromJson, which parses them and lets a DefinitionReader fill a new asset. Within a map,
 * actions are read before bindings, because a binding finds its action by name and may inherit its
 * interaction. The first error throws, and the partly built asset is destroyed with it, so callers
 * get a complete set or none.
 */
#include "engine/input/InputActionAsset.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/JsonFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads one definition, keeping the place in it for the messages.
class DefinitionReader {
public:
    // Both arguments are held by reference and must outlive the reader.
    DefinitionReader(InputActionAsset& asset, const std::string& source) : _asset(asset), _source(source) {}

    // Messages look like "input.json: maps[0].id: missing". As this never returns, callers can use
    // the checked value straight after the test.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw InputDefinitionError(_source + ": " + field + ": " + what);
    }

    // An absent optional key gives an empty string, but a key that is present with another type,
    // null included, is an error even when optional.
    std::string String(const json& object, const std::string& where, const char* key, bool required) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(where + "." + key, "missing");
            return {};
        }
        if (!it->is_string()) Fail(where + "." + key, "must be a string");
        return it->get<std::string>();
    }

    bool Bool(const json& object, const std::string& where, const char* key) const {
        const auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) Fail(where + "." + key, "must be true or false");
        return it->get<bool>();
    }

    const json& Array(const json& object, const std::string& where, const char* key) const {
        // The result is a reference, so the fallback for an absent key has to outlive the call.
        // Otherwise the reference points into the parsed document and is valid only as long as
        // that is.
        static const json empty = json::array();
        const auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) Fail(where + "." + key, "must be a list");
        return *it;
    }

    void UniqueId(const std::string& id, const std::string& field) {
        if (id.empty()) Fail(field, "must not be empty");
        // Maps, actions and bindings share one set of ids, so an action may not reuse the id of a
        // map either.
        if (!_ids.insert(id).second) Fail(field, "\"" + id + "\" is used twice");
    }

    // Empty text means no interaction, while a bare "Press" gives one with default settings.
    // Spaces are not trimmed, so "Press(behavior=1, pressPoint=0.3)" fails on the name "
    // pressPoint".
    std::optional<PressInteraction> Interactions(const std::string& text, const std::string& field) const {
        if (text.empty()) return std::nullopt;
        if (text.find(';') != std::string::npos) Fail(field, "only one interaction is supported");
        const auto open = text.find('(');
        // Without a parenthesis, open is npos and the whole text is taken as the kind.
        const std::string kind = text.substr(0, open);
        if (kind != "Press") Fail(field, "unknown interaction \"" + kind + "\"");
        PressInteraction press;
        if (open == std::string::npos) return press;
        if (text.back() != ')') Fail(field, "unclosed parameter list in \"" + text + "\"");
        // The check above ensures a closing parenthesis, so the length cannot go below zero.
        // "Press(behavior=2)" has 17 characters with open at 5, leaving 17 - 5 - 2 = 10:
        // "behavior=2". "Press()" leaves nothing and keeps the defaults.
        std::stringstream params(text.substr(open + 1, text.size() - open - 2));
        std::string param;
        while (std::getline(params, param, ',')) {
            const auto eq = param.find('=');
            const std::string name = param.substr(0, eq);
            // A parameter without "=" gets an empty value, which the number conversion then
            // rejects.
            const std::string value = eq == std::string::npos ? "" : param.substr(eq + 1);
            try {
                std::size_t used = 0;
                if (name == "behavior") {
                    const int b = std::stoi(value, &used);
                    // Comparing used with the length refuses trailing text such as "2x", which
                    // stoi alone would read as 2. The range check guards the cast to the enum
                    // below.
                    if (used != value.size() || b < 0 || b > 2) throw std::invalid_argument(value);
                    press.behavior = static_cast<PressInteraction::Behavior>(b);
                } else if (name == "pressPoint") {
                    const float p = std::stof(value, &used);
                    if (used != value.size() || p <= 0.0f) throw std::invalid_argument(value);
                    press.pressPoint = p;
                } else {
                    Fail(field, "unknown parameter \"" + name + "\" of Press");
                }
            } catch (const std::logic_error&) {
                Fail(field, "bad value \"" + value + "\" for " + name);
            }
        }
        return press;
    }

    void Map(const json& m, std::size_t mi) {
        const std::string where = "maps[" + std::to_string(mi) + "]";
        if (!m.is_object()) Fail(where, "must be an object");
        const std::string name = String(m, where, "name", true);
        if (name.empty()) Fail(where + ".name", "must not be empty");
        if (_asset.FindActionMap(name)) Fail(where + ".name", "map \"" + name + "\" is defined twice");
        const std::string id = String(m, where, "id", true);
        UniqueId(id, where + ".id");
        // The map joins the asset before its contents are read, so actions and bindings can be
        // added to it directly. The reference stays valid when more maps follow, as each is
        // allocated separately.
        InputActionMap& map = _asset.AddMap(name, id);

        const json& actions = Array(m, where, "actions");
        for (std::size_t ai = 0; ai < actions.size(); ++ai)
            Action(map, actions[ai], where + ".actions[" + std::to_string(ai) + "]");
        const json& bindings = Array(m, where, "bindings");
        for (std::size_t bi = 0; bi < bindings.size(); ++bi) {
            Binding(map, bindings[bi], where + ".bindings[" + std::to_string(bi) + "]");
        }
    }

    void Action(InputActionMap& map, const json& a, const std::string& where) {
        if (!a.is_object()) Fail(where, "must be an object");
        const std::string name = String(a, where, "name", true);
        if (name.empty()) Fail(where + ".name", "must not be empty");
        if (map.FindAction(name)) Fail(where + ".name", "action \"" + name + "\" is defined twice in the map");
        const std::string id = String(a, where, "id", true);
        UniqueId(id, where + ".id");
        const std::string typeName = String(a, where, "type", true);
        InputActionType type = InputActionType::Value;
        if (typeName == "Value")
            type = InputActionType::Value;
        else if (typeName == "Button")
            type = InputActionType::Button;
        else if (typeName == "PassThrough")
            type = InputActionType::PassThrough;
        else
            Fail(where + ".type", "unknown action type \"" + typeName + "\"");
        const std::string expected = String(a, where, "expectedControlType", false);
        // An empty expected type is accepted and later lets a binding use either kind of control.
        if (!expected.empty() && expected != "Button" && expected != "Vector2") {
            Fail(where + ".expectedControlType", "unknown control type \"" + expected + "\"");
        }
        if (!String(a, where, "processors", false).empty()) Fail(where + ".processors", "processors are not supported");
        InputAction& action = map.AddAction(name, id, type, expected);
        // Remembered even when there is none, so each action has an entry for its bindings to fall
        // back on.
        _actionInteractions[&action] = Interactions(String(a, where, "interactions", false), where + ".interactions");
    }

    void Binding(InputActionMap& map, const json& b, const std::string& where) {
        if (!b.is_object()) Fail(where, "must be an object");
        InputBinding binding;
        binding.name = String(b, where, "name", false);
        binding.id = String(b, where, "id", true);
        UniqueId(binding.id, where + ".id");
        binding.path = String(b, where, "path", true);
        binding.interactions = String(b, where, "interactions", false);
        binding.processors = String(b, where, "processors", false);
        binding.groups = String(b, where, "groups", false);
        binding.action = String(b, where, "action", true);
        binding.isComposite = Bool(b, where, "isComposite");
        binding.isPartOfComposite = Bool(b, where, "isPartOfComposite");
        // Unsupported features are refused rather than ignored, so a definition cannot load and
        // then behave differently from what it says.
        if (binding.isComposite || binding.isPartOfComposite) Fail(where, "composite bindings are not supported");
        if (!binding.processors.empty()) Fail(where + ".processors", "processors are not supported");

        // The lookup stays inside this map; an action of the same name in another map is not
        // found.
        InputAction* action = map.FindAction(binding.action);
        if (!action) Fail(where + ".action", "no action \"" + binding.action + "\" in map \"" + map.name() + "\"");
        const auto control = ParseControlPath(binding.path);
        if (!control) Fail(where + ".path", "unknown control \"" + binding.path + "\"");
        const std::string& expected = action->expectedControlType();
        const bool vector = control->type == ControlType::Vector2;
        // Only a mismatch with a stated type is an error: "Vector2" needs a vector control and
        // "Button" needs one that is not.
        if ((expected == "Vector2" && !vector) || (expected == "Button" && vector)) {
            Fail(where + ".path", "\"" + binding.path + "\" is no " + expected + " control");
        }
        auto press = Interactions(binding.interactions, where + ".interactions");
        // A binding's own interaction replaces the action's as a whole. With "Press(behavior=2)"
        // on the action and "Press(pressPoint=0.3)" on the binding, the binding keeps the default
        // behavior.
        if (!press) press = _actionInteractions[action];
        action->AddBinding(std::move(binding), *control, press);
    }

    void Scheme(const json& s, const std::string& where) {
        if (!s.is_object()) Fail(where, "must be an object");
        InputControlScheme scheme;
        scheme.name = String(s, where, "name", true);
        scheme.bindingGroup = String(s, where, "bindingGroup", false);
        const json& devices = Array(s, where, "devices");
        for (std::size_t i = 0; i < devices.size(); ++i) {
            // An entry that is not an object holds no keys, so it is reported as a missing
            // devicePath.
            scheme.devicePaths.push_back(
                String(devices[i], where + ".devices[" + std::to_string(i) + "]", "devicePath", true));
        }
        // Schemes are stored as read: their names may repeat, and the binding group is not
        // compared with the groups of the bindings.
        _asset.AddControlScheme(std::move(scheme));
    }

private:
    InputActionAsset& _asset;
    const std::string& _source;
    std::set<std::string> _ids;
    std::map<const InputAction*, std::optional<PressInteraction>> _actionInteractions;
};

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(InputSystem& system, std::string_view text,
                                                             const std::string& source) {
    JsonFault fault;
    const std::optional<json> parsed = ParseJson(text, fault);
    if (!parsed) {
        throw InputDefinitionError(source + ": " +
                                   (fault.syntax ? "not valid JSON (" + fault.detail + ")" : fault.NumberText()));
    }
    // The reader hands out references into this document, so parsed has to live until the last
    // scheme is read.
    const json& root = *parsed;
    if (!root.is_object()) throw InputDefinitionError(source + ": must hold one JSON object");
    auto asset = std::make_unique<InputActionAsset>(system, "");
    DefinitionReader reader(*asset, source);
    // The name is filled in afterwards because reading it needs the reader, which in turn needs
    // the asset.
    asset->_name = reader.String(root, "set", "name", false);
    const json& maps = reader.Array(root, "set", "maps");
    for (std::size_t i = 0; i < maps.size(); ++i) reader.Map(maps[i], i);
    const json& schemes = reader.Array(root, "set", "controlSchemes");
    for (std::size_t i = 0; i < schemes.size(); ++i)
        reader.Scheme(schemes[i], "controlSchemes[" + std::to_string(i) + "]");
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromFile(InputSystem& system, const std::string& path) {
    std::string error;
    const auto bytes = ReadWholeFile(path, error, MAX_JSON_FILE_BYTES);
    if (!bytes) throw InputDefinitionError(path + ": cannot be read");
    // The text is a view of the loaded bytes, not a copy; they stay alive until FromJson returns.
    // The path serves as the source name in messages.
    return FromJson(system, {reinterpret_cast<const char*>(bytes->data()), bytes->size()}, path);
}

// Runs while the maps still exist, and reaches the input system, which must therefore outlive the
// asset. Actions in progress raise canceled from here.
InputActionAsset::~InputActionAsset() { Disable(); }

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& m : _maps) {
        if (m->name() == name) return m.get();
    }
    return nullptr;
}

// "Player/Jump" searches only the map "Player", and an unknown map gives null without trying
// others. A plain "Jump" gives the first match in map order, so a later map's action of that name
// needs the qualified form.
InputAction* InputActionAsset::FindAction(std::string_view name) const {
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : _maps) {
        if (InputAction* a = m->FindAction(name)) return a;
    }
    return nullptr;
}

// Follows the action's link to its map and asset, so no search is needed.
bool InputActionAsset::Contains(const InputAction& action) const { return &action.actionMap().asset() == this; }

// The pointers do not own the actions and are valid only while the asset lives.
std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : _maps) {
        for (const auto& a : m->actions()) out.push_back(a.get());
    }
    return out;
}

// One enabled action in one map is enough, so true does not mean that the whole set is on.
bool InputActionAsset::enabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->enabled(); });
}

void InputActionAsset::Enable() {
    for (const auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    // Canceled handlers may run inside this loop, so they must not add maps or destroy the asset.
    for (const auto& m : _maps) m->Disable();
}

InputActionMap& InputActionAsset::AddMap(std::string name, std::string id) {
    // Maps are held by pointer so that their addresses survive growth of the list; each action
    // keeps a reference to its map.
    _maps.push_back(std::make_unique<InputActionMap>(*this, std::move(name), std::move(id)));
    return *_maps.back();
}

}  // namespace engine
