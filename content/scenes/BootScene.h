#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// The boot scene: the game's name, a progress bar while the game scene loads, and the advert
// service's consent panel on first launch.
void BuildBootScene(engine::Scene& scene);

}  // namespace Quillmarch::content
