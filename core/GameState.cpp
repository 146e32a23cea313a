/*
 * Names each game state for printing; the strings are literals, so callers never free them.
 */
#include "core/GameState.h"

namespace Quillmarch {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Menu:
            return "Menu";
        case GameState::Playing:
            return "Playing";
        case GameState::Moving:
            return "Moving";
        case GameState::GameEndedVictory:
            return "GameEndedVictory";
        case GameState::GameEndedLost:
            return "GameEndedLost";
        case GameState::Loading:
            return "Loading";
    }
    // Reached by a number cast to the enum that matches no state, such as 9.
    return "Unknown";
}

}  // namespace Quillmarch
