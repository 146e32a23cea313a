#pragma once

#include "presentation/HintSearch.h"

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// The hint: a HintController, its bulb button at the top left of the in-game screen and its
// arrow over the board, with the tutorial's hand. No bulb shows without `search`.
void AddHint(engine::Scene& scene, HintSearchFactory search);

}  // namespace Quillmarch::content
