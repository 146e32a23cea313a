#pragma once

#include <memory>

#include "presentation/HintSearch.h"

namespace Quillmarch {
class GroundColorsSettings;
class LevelsDatabase;
struct MovementSettings;
}  // namespace Quillmarch

namespace Quillmarch::content {

// The authored data the game scene is configured with, loaded and checked once at set-up and
// shared by every build of the scene.
struct GameAssets {
    std::shared_ptr<LevelsDatabase> levelsDatabase;
    std::shared_ptr<GroundColorsSettings> groundColors;
    std::shared_ptr<const MovementSettings> movementSettings;
    // Starts the in-game hint's searches; none: the game offers no hint.
    HintSearchFactory hints;
};

}  // namespace Quillmarch::content
