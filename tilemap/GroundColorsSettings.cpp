/*
 * Loads a list of ground colours from a JSON settings file and hands them out in a repeating
 * cycle. Load checks each entry and stops at the first fault, returning null with one message. The
 * stored index is taken as found if it fits in 32 bits, and GetColorAndIncrement brings it into
 * range.
 */
#include "tilemap/GroundColorsSettings.h"

#include <algorithm>
#include <limits>

#include "engine/services/JsonFile.h"

namespace Quillmarch {

engine::Color GroundColorsSettings::GetColorAndIncrement() {
    // An empty list leaves colorIndex untouched.
    if (groundColors.empty()) return {0.5f, 0.5f, 0.5f, 1.0f};
    const auto last = static_cast<std::int32_t>(groundColors.size()) - 1;
    // The index moves before the colour is read: with three colours and index 0, the calls give
    // colours 1, 2, 0. A loaded index of -7 or 99 restarts at 0, and comparing before adding keeps
    // the largest index from overflowing.
    colorIndex = colorIndex < 0 || colorIndex >= last ? 0 : colorIndex + 1;
    return groundColors[static_cast<std::size_t>(colorIndex)];
}

std::shared_ptr<GroundColorsSettings> GroundColorsSettings::Load(const std::filesystem::path& file,
                                                                 std::string& problem) {
    using json = nlohmann::json;
    constexpr std::string_view notColors = "groundColors: must be a list of colours";
    const auto doc = engine::ReadJsonObjectFile(file, {"not JSON: ", notColors, true}, problem);
    if (!doc) return nullptr;
    const std::string where = file.string() + ": ";
    const auto colors = doc->find("groundColors");
    if (colors == doc->end() || !colors->is_array()) {
        problem = where + std::string(notColors);
        return nullptr;
    }
    auto settings = std::make_shared<GroundColorsSettings>();
    for (std::size_t i = 0; i < colors->size(); ++i) {
        const json& c = (*colors)[i];
        // The order matters: the array and length tests guard c[0] to c[3], and is_number guards
        // the conversion, which throws on other types.
        const bool ok = c.is_array() && c.size() == 4 && std::all_of(c.begin(), c.end(), [](const json& v) {
                            return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
                        });
        if (!ok) {
            problem = where + "groundColors[" + std::to_string(i) + "]: must be [r, g, b, a] with numbers from 0 to 1";
            return nullptr;
        }
        settings->groundColors.emplace_back(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
    }
    if (const auto index = doc->find("colorIndex"); index != doc->end()) {
        if (!index->is_number_integer()) {
            problem = where + "colorIndex: must be a whole number";
            return nullptr;
        }
        // Unsigned values are compared unsigned, because 18446744073709551615 read as a signed
        // 64-bit number would become -1 and pass.
        const bool fits =
            index->is_number_unsigned()
                ? index->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                : index->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      index->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            problem = where + "colorIndex: " + index->dump() + " does not fit in 32 bits";
            return nullptr;
        }
        settings->colorIndex = index->get<std::int32_t>();
    }
    return settings;
}

}  // namespace Quillmarch
