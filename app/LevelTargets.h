#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "solver/SimGame.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::app {

// A level a tool works on: how its games find it, its record, and the record's file.
struct LevelTarget {
    solver::LevelRef ref;
    std::shared_ptr<TilemapData> level;
    std::filesystem::path file;
};

// The levels named by `target` (a catalogue id or a record file), or with `all` every active
// level of the catalogue in `dir`, in catalogue order. Answers 0, or the exit code after a
// message on `err` that starts with `tool` ("quillmarch levels solve"): 1 for a broken catalogue
// or record, 2 for a target that names no level.
int FindLevels(const std::filesystem::path& dir, const std::string& target, bool all, const std::string& tool,
               std::vector<LevelTarget>& found, std::ostream& err);

}  // namespace Quillmarch::app
