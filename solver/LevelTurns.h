#pragma once

#include <optional>

#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// The eight ways to turn or mirror the 10 x 10 field: bit 4 swaps columns and rows, then bit 1
// mirrors the columns and bit 2 the rows.
inline constexpr int TURNS = 8;

// The move that plays on the turned level as `move` ('U', 'D', 'L', 'R'; a wait stays) played on
// the level.
char TurnMove(char move, int turn);

// The level turned: cells, boosters' directions and obstacles' ways. None for a level with more
// than one sawblade track, whose ends pair by column order and might pair otherwise once turned.
std::optional<TilemapData> TurnLevel(const TilemapData& level, int turn);

}  // namespace Quillmarch::solver
