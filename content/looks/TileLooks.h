#pragma once

namespace engine {
class GameObject;
class Light;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace Quillmarch::content {

// Looks of the grid's pieces, each added to its template's root (and the children the template
// names). Tiles' tops lie at height 0, where the armies stand; the ground lies below them.
inline constexpr float kTileThickness = 0.14f;

void AddGroundTileLook(engine::Scene& scene, engine::GameObject& tile);
void AddWallLook(engine::Scene& scene, engine::GameObject& tile);
// `arrows` runs its chevrons along local +Z.
// Answers the chevrons' strip.
engine::MeshRenderer& AddBoosterLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& arrows);
// `arrows` holds four chevrons pointing in; the pulse scales it.
void AddStickyLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& arrows);
// The parts of a minefield's look that its role and its marks are given.
struct MinefieldLook {
    engine::Light& redLight;
    engine::GameObject& explosion;
};
// The mine model and its red light go under `mine` (hidden when it explodes); the explosion
// stays on the tile.
MinefieldLook AddMinefieldLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& mine);
// The mine's count over it and the marks of its blast, around `explosion`; after the mine's role
// is on the tile.
void AddMinefieldMarks(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& mine,
                       engine::GameObject& explosion);
// `blade` spins about its local Z axis.
void AddSawbladeLook(engine::Scene& scene, engine::GameObject& blade);
// The groove of the track and the blade's sound; after the blade's role is on `root`.
void AddSawbladeMarks(engine::GameObject& root, engine::GameObject& graphics);
// The start-cell outline on the outline's own object, drawn ten times its object's size (the
// object rests at a scale of 0.1).
void AddOutlineLook(engine::GameObject& outline, bool isPlayer);

}  // namespace Quillmarch::content
