#pragma once

#include <utility>
#include <vector>

#include "tilemap/TilemapData.h"

namespace engine {
class Scene;
}

namespace Quillmarch::sim {

// Cells, as (x, y).
using CellList = std::vector<std::pair<int, int>>;

// The level record the scene's board was built from; null when it has none.
const TilemapData* BoardLevel(const engine::Scene& scene);

// Whether an army is on its way across the board.
bool ArmiesMoving(const engine::Scene& scene);
// Whether a battle is being fought.
bool BattlesRunning(const engine::Scene& scene);

// Whether the board stands still as a fresh start from its cells and soldiers would: the game
// takes swipes, every army is at rest with no battle running, and the armies are listed in the
// order a level spawns them (column by column), which decides which of two armies in a line
// moves first.
bool BoardSettled(const engine::Scene& scene);

// The board as a level record: `level` with the armies, enemies and power-ups where they stand
// now, and its spent mines laid as plain tiles (a spent mine is harmless, and movement passes
// over a minefield as over ground).
TilemapData BoardRecord(const engine::Scene& scene, const TilemapData& level);

// The mines of the board that went off, by cell.
CellList SpentMines(const engine::Scene& scene);

}  // namespace Quillmarch::sim
