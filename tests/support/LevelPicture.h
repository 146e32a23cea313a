#pragma once

#include <filesystem>
#include <string>

#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace testsupport {

// Writes a level drawn in the grid notation as the record file `dir`/level_<id>.json; empty
// with the reason in `problem` when the picture or the record is refused.
inline std::filesystem::path WriteLevelPicture(const std::filesystem::path& dir, const std::string& picture, int id,
                                               std::string& problem) {
    Quillmarch::TilemapData level;
    level.EnsureInitialized();
    if (!Quillmarch::ReadLevelGrid(picture, level, problem)) return {};
    level.id = id;
    auto file = dir / ("level_" + std::to_string(id) + ".json");
    if (!Quillmarch::WriteLevelFile(file, level, problem)) return {};
    return file;
}

}  // namespace testsupport
