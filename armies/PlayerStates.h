#pragma once

#include <cstdint>

namespace Quillmarch {

// What a player army is doing. Grid movement switches it between Idle and Moving.
enum class PlayerStates : std::int32_t { Idle = 0, Moving = 1, Fighting = 2, Dead = 3 };

}  // namespace Quillmarch
