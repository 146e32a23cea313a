#pragma once

#include <vector>

#include "core/GameState.h"
#include "sim/HeadlessReport.h"
#include "tilemap/TileType.h"

namespace Quillmarch::sim {

// What stands on a cell of the grid.
enum class Occupant { None, Army, Enemy, PowerUp };

// One cell of the built grid: its kind, and what stands on it.
struct CellView {
    int x = 0;
    int y = 0;
    TileType type = TileType::None;
    // A booster's direction (0 up, 1 right, 2 down, 3 left), a mine's damage, a blade's track id;
    // 0 for the other kinds.
    int param = 0;
    Occupant occupant = Occupant::None;
    // The soldiers of the army or enemy on it, or what the power-up adds; 0 when empty.
    int value = 0;
    friend bool operator==(const CellView&, const CellView&) = default;
};

// Where a game stands at one moment; a copy, valid after the game moves on.
struct GameView {
    GameState state = GameState::None;
    int level = 0;
    float time = 0;
    int swipes = 0;
    // Player armies and enemies, on the cells they are registered on, in list order.
    std::vector<HeadlessReport::Army> armies;
    std::vector<HeadlessReport::Army> enemies;
    // Every cell of the grid, in build order (column by column).
    std::vector<CellView> cells;
    // As the game counts its armies and enemies.
    int playerCount = 0;
    int enemyCount = 0;
};

}  // namespace Quillmarch::sim
