#pragma once

namespace engine {
class GameObject;
class Light;
class Renderer;
class Scene;
class Templates;
}  // namespace engine

namespace Quillmarch::content {

// A hazard that slides back and forth; a level record places it with its "obstacles" list.
inline constexpr const char* kMovingObstacleTemplate = "MovingObstacle";

// Reach of the triggers on the blade's travelling part and on the mine: they touch an army
// crossing them and not the armies on the tiles beside them.
inline constexpr float kSawbladeTriggerRadius = 0.3f;
inline constexpr float kMineTriggerRadius = 0.3f;

// The behaviour of each hazard template, added to it after its look.
// `mine` is hidden when the mine goes off; `redLight` blinks while it is armed.
void AddMinefieldRole(engine::GameObject& tile, engine::GameObject& mine, engine::Light& redLight);
// `graphics` travels along the track and carries the contact-damage trigger; `blade` spins.
void AddSawbladeRole(engine::Scene& scene, engine::GameObject& root, engine::GameObject& graphics,
                     engine::GameObject* blade);
void AddStickyRole(engine::GameObject& tile, engine::GameObject& arrows);
// `arrows` scrolls its texture.
void AddBoosterRole(engine::GameObject& tile, engine::Renderer& arrows);
void AddOutlineRole(engine::GameObject& outline, bool isPlayer);

// The moving obstacle: the templates of the tile kinds are registered with the tile templates.
void RegisterHazardTemplates(engine::Templates& templates);

}  // namespace Quillmarch::content
