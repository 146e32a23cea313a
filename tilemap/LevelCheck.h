#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tilemap/TilemapData.h"

namespace Quillmarch {

// Soldiers of one player army, enemy army or power-up in a level record: the counters show two digits.
inline constexpr std::int32_t MAX_LEVEL_SOLDIERS = 99;

// Every problem of a record in memory beyond its field types (ids, cells, soldier counts,
// obstacles, extents, player armies), each "<field>: <what is wrong>"; empty when it is sound.
std::vector<std::string> CheckLevelProblems(const TilemapData& level);

// The first of those problems; empty when the record is sound.
std::string CheckLevel(const TilemapData& level);

}  // namespace Quillmarch
