#pragma once

#include <memory>
#include <optional>

#include "rules/Board.h"

namespace engine {
class Scene;
}

namespace Quillmarch::sim {

// The game's board as the rules model holds it: the armies in list order on the cells they are
// registered on, the enemies, the power-ups still standing, the spent mines, and the game time
// as the hazards' phase. None while anything moves or fights, or before a level is built.
// `layout`: the level's, made once for many boards; none: made from the scene's level.
std::optional<rules::Board> ModelBoard(const engine::Scene& scene,
                                       std::shared_ptr<const rules::Layout> layout = nullptr);

}  // namespace Quillmarch::sim
