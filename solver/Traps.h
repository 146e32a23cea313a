#pragma once

#include <string>
#include <vector>

#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// Layouts that play but cannot be meant, each as "cell (x, y): what is wrong":
// boosters that relaunch an army for ever, enemies that no army can ever reach, and sawblade
// ends without a partner. Found from the tiles alone, without playing.
std::vector<std::string> FindTraps(const TilemapData& level);

}  // namespace Quillmarch::solver
