/*
 * The game's states, numbered explicitly so that reordering them changes no value.
 */
#pragma once

#include <cstdint>

namespace Quillmarch {

enum class GameState : std::int32_t {
    None = 0,
    Menu = 1,
    Playing = 2,
    Moving = 3,
    GameEndedVictory = 4,
    GameEndedLost = 5,
    Loading = 6,
};

const char* ToString(GameState state);

}  // namespace Quillmarch
