#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Quillmarch::content {

// Looks of the grid's pieces, each added to its template's root (and the children the template
// names). Tiles' tops lie at height 0, where the armies stand; the ground lies below them.
inline constexpr float kTileThickness = 0.14f;

void AddGroundTileLook(engine::Scene& scene, engine::GameObject& tile);
void AddWallLook(engine::Scene& scene, engine::GameObject& tile);
// `arrows` runs its chevrons along local +Z.
void AddBoosterLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& arrows);
// `arrows` holds four chevrons pointing in; the pulse scales it.
void AddStickyLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& arrows);
// The mine model goes under `mine` (hidden when it explodes); the red light and the explosion
// stay on the tile.
void AddMinefieldLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& mine);
// The mine's count over it and the marks of its blast; after the mine's role is on the tile.
void AddMinefieldMarks(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& mine);
// `blade` spins about its local Z axis.
void AddSawbladeLook(engine::Scene& scene, engine::GameObject& blade);
// The groove of the track and the blade's sound; after the blade's role is on `root`.
void AddSawbladeMarks(engine::GameObject& root, engine::GameObject& graphics);
// The start-cell outline on the outline's own object, drawn ten times its object's size (the
// object rests at a scale of 0.1).
void AddOutlineLook(engine::GameObject& outline, bool isPlayer);

}  // namespace Quillmarch::content
