#pragma once

#include <cstdint>

namespace Quillmarch {

// What a level cell holds. Any value outside the table is built like None.
enum class TileType : std::int32_t {
    None = 0,
    Tile = 1,
    Wall = 2,
    Booster = 3,
    Minefield = 4,
    Sawblade = 5,
    Sticky = 6,
};

// What stands on a level cell when the level starts.
enum class TileObjectType : std::int32_t {
    None = 0,
    Player = 1,  // value: soldiers in the army
    Enemy = 2,   // value: soldiers in the enemy army
    Add = 3,     // value: soldiers the power-up adds
    Double = 4,  // a power-up doubling the army that collects it; value unused
};

}  // namespace Quillmarch
