#pragma once

#include <cstdint>

namespace Quillmarch {

// Where a soldier is in its life. `Dead` is terminal: nothing leaves it.
enum class SoldierState : std::int32_t {
    None = 0,        // freshly created, not yet given to an army
    Unassigned = 1,  // player soldier waiting at a power-up, in no army
    Idle = 2,
    Moving = 3,  // walking (player side only)
    Dead = 4,
};

}  // namespace Quillmarch
