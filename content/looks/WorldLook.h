#pragma once

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace Quillmarch::content {

// The light of the game scene (a warm sun casting soft shadows, a sky-and-ground ambient) and
// the ground under the grid, whose colour the tile map sets per level. Answers the ground's
// renderer.
engine::MeshRenderer& AddWorldLook(engine::Scene& scene);

// A soft glow under the finger while it drags.
void AddPointerTrailLook(engine::GameObject& trail);

}  // namespace Quillmarch::content
