#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// The game scene: the bus first, then the controllers in the order their handlers must run.
void BuildGameplayScene(engine::Scene& scene);

}  // namespace Quillmarch::content
