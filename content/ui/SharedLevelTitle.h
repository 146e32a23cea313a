#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch {
class TilemapBase;
}

namespace Quillmarch::content {

// The title screen of a game opened from a level link: the level stands behind it as ever, the
// tagline names it a shared level with its par, and the button reads "PLAY THIS LEVEL".
void ShowSharedLevelOnTitle(engine::Scene& scene, const TilemapBase& level);

}  // namespace Quillmarch::content
