#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace testsupport {

// A level drawn in the grid notation, as a record in memory with id 1; a refused picture fails
// the test that drew it and gives the cells read so far.
inline Quillmarch::TilemapData PictureLevel(const std::string& picture) {
    Quillmarch::TilemapData level;
    level.id = 1;
    level.EnsureInitialized();
    std::string problem;
    EXPECT_TRUE(Quillmarch::ReadLevelGrid(picture, level, problem)) << problem;
    return level;
}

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
