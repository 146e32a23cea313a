#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

struct GameAssets;

// The game scene: the bus first, then the controllers in the order their handlers must run.
void BuildGameplayScene(engine::Scene& scene, const GameAssets& assets);

}  // namespace Quillmarch::content
