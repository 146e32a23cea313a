#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// The level select: "LEVELS" on the title screen, and the screen it opens with a chapter a page,
// its levels as a grid of numbered buttons with their stars, and buttons to turn the pages.
void AddLevelSelect(engine::Scene& scene);

}  // namespace Quillmarch::content
