#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "armies/SoldierSpawner.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// The largest army a level can build, counted as if every player army merged into one and took
// every add it can reach before every doubling it can reach (battles only shrink an army). An
// upper bound: the cells in the way may forbid that order.
struct ArmyGrowth {
    // Stops doubling once past MAX_SPAWNED_SOLDIERS, so it never overflows.
    std::int64_t soldiers = 0;
    // Where the army reaches `soldiers`: the last doubling (or add, or army) taken.
    std::pair<int, int> cell{0, 0};
    // The merges, adds and doublings taken, in that order, as text.
    std::string path;
};
ArmyGrowth LargestArmy(const TilemapData& level);

// Layouts that play but cannot be meant, each as "cell (x, y): what is wrong":
// boosters that relaunch an army for ever, enemies that no army can ever reach, sawblade
// ends without a partner, and armies that can grow past MAX_SPAWNED_SOLDIERS. Found from the
// tiles alone, without playing.
std::vector<std::string> FindTraps(const TilemapData& level);

}  // namespace Quillmarch::solver
