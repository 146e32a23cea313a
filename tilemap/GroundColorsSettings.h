#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Quillmarch {

// The cycle of ground colours, one per built level. colorIndex changes in memory as levels are
// built and is not saved.
class GroundColorsSettings {
public:
    std::vector<engine::Color> groundColors;
    // The index of the colour handed out last.
    std::int32_t colorIndex = 0;

    // The colour after the stored index, wrapping at the end; grey for an empty list.
    engine::Color GetColorAndIncrement();
    // Authoring: appends opaque white.
    void AddNewColor() { groundColors.push_back(engine::Color::White()); }

    // Reads `groundColors` (a list of [r, g, b, a]) and `colorIndex` from a JSON settings file.
    // Null with "<file>: <field>: <what is wrong>" in `problem`.
    static std::shared_ptr<GroundColorsSettings> Load(const std::filesystem::path& file, std::string& problem);
};

}  // namespace Quillmarch
