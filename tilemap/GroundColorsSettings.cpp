#include "tilemap/GroundColorsSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Quillmarch {

engine::Color GroundColorsSettings::GetColorAndIncrement() {
    if (groundColors.empty()) return {0.5f, 0.5f, 0.5f, 1.0f};
    ++colorIndex;
    if (colorIndex < 0 || colorIndex >= static_cast<std::int32_t>(groundColors.size())) colorIndex = 0;
    return groundColors[static_cast<std::size_t>(colorIndex)];
}

std::shared_ptr<GroundColorsSettings> GroundColorsSettings::Load(const std::filesystem::path& file, std::string& problem) {
    using json = nlohmann::json;
    const std::string where = file.string() + ": ";
    std::ifstream in(file);
    if (!in) {
        problem = where + "cannot be read";
        return nullptr;
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        problem = where + "not JSON: " + e.what();
        return nullptr;
    }
    auto settings = std::make_shared<GroundColorsSettings>();
    const auto colors = doc.is_object() ? doc.find("groundColors") : doc.end();
    if (!doc.is_object() || colors == doc.end() || !colors->is_array()) {
        problem = where + "groundColors: must be a list of colours";
        return nullptr;
    }
    for (std::size_t i = 0; i < colors->size(); ++i) {
        const json& c = (*colors)[i];
        const bool ok = c.is_array() && c.size() == 4 &&
                        std::all_of(c.begin(), c.end(), [](const json& v) { return v.is_number(); });
        if (!ok) {
            problem = where + "groundColors[" + std::to_string(i) + "]: must be [r, g, b, a] with numbers from 0 to 1";
            return nullptr;
        }
        settings->groundColors.emplace_back(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
    }
    if (const auto index = doc.find("colorIndex"); index != doc.end()) {
        if (!index->is_number_integer()) {
            problem = where + "colorIndex: must be a whole number";
            return nullptr;
        }
        settings->colorIndex = index->get<std::int32_t>();
    }
    return settings;
}

}  // namespace Quillmarch
