/*
 * Turns a JSON object into SoldierSettings by looking up each of its keys in one table of field
 * readers. A reader is a closure over a pointer to member: it checks the JSON value, stores it
 * only when it passes, and answers an empty string. Loading starts from a default-constructed
 * struct and stops at the first problem, so a caller gets complete settings or none. A new setting
 * needs a row in the table, or files that name it are refused.
 */
#include "armies/SoldierSettings.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/services/JsonFile.h"

namespace Quillmarch {

namespace {

using Json = nlohmann::json;
// Reads one field into the settings; answers what is wrong with the value, empty when fine.
using FieldReader = std::function<std::string(const Json&, SoldierSettings&)>;

// A double beyond a float's range would turn into infinity.
bool FitsFloat(const Json& v) { return std::abs(v.get<double>()) <= std::numeric_limits<float>::max(); }

FieldReader Number(float SoldierSettings::*field, bool positive) {
    return [field, positive](const Json& v, SoldierSettings& s) -> std::string {
        if (!v.is_number()) return "must be a number";
        // Comes after the type check, because get<double>() throws on a value such as a string.
        if (!FitsFloat(v)) return "is too large";
        const float value = v.get<float>();
        // The bound is tested on the float, not on the double read: 1e-60 rounds to 0 and is
        // refused where `positive` is set.
        if (positive && !(value > 0)) return "must be greater than 0";
        if (!positive && !(value >= 0)) return "must not be negative";
        s.*field = value;
        return {};
    };
}

FieldReader Text(std::string SoldierSettings::*field) {
    return [field](const Json& v, SoldierSettings& s) -> std::string {
        if (!v.is_string()) return "must be a string";
        s.*field = v.get<std::string>();
        return {};
    };
}

FieldReader Colour(engine::Color SoldierSettings::*field) {
    return [field](const Json& v, SoldierSettings& s) -> std::string {
        if (!v.is_array() || v.size() != 4) return "must be an array of 4 numbers (r, g, b, a)";
        float c[4];
        for (std::size_t i = 0; i < 4; ++i) {
            // Components are gathered in `c` first, so a bad fourth one leaves the field
            // untouched. Only type and size are checked: 2 or -0.5 passes.
            if (!v[i].is_number() || !FitsFloat(v[i])) return "must be an array of 4 numbers (r, g, b, a)";
            c[i] = v[i].get<float>();
        }
        s.*field = engine::Color{c[0], c[1], c[2], c[3]};
        return {};
    };
}

const std::map<std::string, FieldReader, std::less<>>& Fields() {
    static const std::map<std::string, FieldReader, std::less<>> fields{
        {"attractionForce", Number(&SoldierSettings::attractionForce, false)},
        {"rotateToDuration", Number(&SoldierSettings::rotateToDuration, false)},
        {"maxDistanceFromCenter", Number(&SoldierSettings::maxDistanceFromCenter, true)},
        {"defaultMaterial", Text(&SoldierSettings::defaultMaterial)},
        {"unassignedMaterial", Text(&SoldierSettings::unassignedMaterial)},
        {"defaultColor", Colour(&SoldierSettings::defaultColor)},
        {"unassignedColor", Colour(&SoldierSettings::unassignedColor)},
        {"bodyMass", Number(&SoldierSettings::bodyMass, true)},
        {"bodyLinearDamping", Number(&SoldierSettings::bodyLinearDamping, false)},
        {"bodyRadius", Number(&SoldierSettings::bodyRadius, true)},
    };
    return fields;
}

}  // namespace

std::optional<SoldierSettings> LoadSoldierSettings(const std::filesystem::path& file, std::string& problem) {
    const auto doc =
        engine::ReadJsonObjectFile(file, {"not valid JSON", "must hold one object of soldier settings"}, problem);
    if (!doc) return std::nullopt;
    const std::string name = file.string();
    SoldierSettings settings;
    for (const auto& [key, value] : doc->items()) {
        const auto field = Fields().find(key);
        // Refusing unknown keys keeps a misspelt name from silently leaving its field at the
        // default.
        if (field == Fields().end()) {
            problem = name + ": unknown field \"" + key + "\"";
            return std::nullopt;
        }
        // `wrong` completes a sentence: a bodyMass of 0 gives `field "bodyMass" must be greater
        // than 0` after the file name.
        if (std::string wrong = field->second(value, settings); !wrong.empty()) {
            problem = name + ": field \"" + key + "\" " + wrong;
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace Quillmarch
