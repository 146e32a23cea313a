/*
 * Reads tuning values from a JSON object field by field and gives up at the first bad one. Both
 * readers return an empty string on success or the end of an error sentence, which
 * LoadMovementSettings completes with the file and field name. They write their output only on
 * success, and the struct is returned only when no field failed, so a caller does not get
 * half-read settings.
 */
#include "player/MovementSettings.h"

#include <cmath>
#include <limits>

#include "engine/services/JsonFile.h"

namespace Quillmarch {

namespace {

using Json = nlohmann::json;

// Answers what is wrong with the value, empty when fine.
std::string ReadNumber(const Json& v, float& out) {
    if (!v.is_number()) return "must be a number";
    // A double beyond a float's range would turn into infinity.
    if (std::abs(v.get<double>()) > std::numeric_limits<float>::max()) return "is too large";
    const float value = v.get<float>();
    // Negated rather than written as value < 0, so that NaN would be refused as well.
    if (!(value >= 0)) return "must not be negative";
    out = value;
    return {};
}

// Sets one bit per named layer: layers 3 and 5 give 8 + 32 = 40. A name listed twice changes
// nothing, and an empty list gives 0, a mask without layers.
std::string ReadMask(const Json& v, const engine::Layers& layers, engine::LayerMask& out) {
    if (!v.is_array()) return "must be a list of layer names";
    engine::LayerMask mask = 0;
    for (const Json& name : v) {
        if (!name.is_string()) return "must be a list of layer names";
        const int layer = layers.NameToLayer(name.get<std::string>());
        if (layer < 0) return "names the unknown layer \"" + name.get<std::string>() + "\"";
        mask |= 1u << layer;
    }
    // Collected in a local first, so a bad name late in the list leaves the caller's mask as it
    // was.
    out = mask;
    return {};
}

}  // namespace

std::optional<MovementSettings> LoadMovementSettings(const std::filesystem::path& file, const engine::Layers& layers,
                                                     std::string& problem) {
    constexpr std::string_view notObject = "must hold one JSON object of movement settings";
    const auto doc = engine::ReadJsonObjectFile(file, {notObject, notObject}, problem);
    if (!doc) return std::nullopt;
    const std::string name = file.string();
    // Starts from the member defaults, which is why an empty object is a valid file.
    MovementSettings s;
    for (const auto& [key, value] : doc->items()) {
        std::string wrong;
        if (key == "defaultMovementSpeed")
            wrong = ReadNumber(value, s.defaultMovementSpeed);
        else if (key == "accelerationSpeed")
            wrong = ReadNumber(value, s.accelerationSpeed);
        else if (key == "defaultRayDistance")
            wrong = ReadNumber(value, s.defaultRayDistance);
        else if (key == "playersRayDistance")
            wrong = ReadNumber(value, s.playersRayDistance);
        else if (key == "minToTileDistance")
            wrong = ReadNumber(value, s.minToTileDistance);
        else if (key == "objectRayMask")
            wrong = ReadMask(value, layers, s.objectRayMask);
        else if (key == "playerRayMask")
            wrong = ReadMask(value, layers, s.playerRayMask);
        else
            wrong = "is not a movement setting";
        if (!wrong.empty()) {
            problem = name + ": field \"" + key + "\" " + wrong;
            return std::nullopt;
        }
    }
    return s;
}

}  // namespace Quillmarch
