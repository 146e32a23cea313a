#pragma once

#include <memory>
#include <string>

namespace engine {
class Context;
class Layers;
class Templates;
}  // namespace engine

namespace Quillmarch {
struct SoldierSettings;
}

namespace Quillmarch::content {

// Names of the army, soldier and power-up templates.
inline constexpr const char* kPlayerArmyTemplate = "PlayerArmy";
inline constexpr const char* kPlayerSoldierTemplate = "PlayerSoldier";
inline constexpr const char* kEnemyArmyTemplate = "EnemyArmy";
inline constexpr const char* kEnemySoldierTemplate = "EnemySoldier";
inline constexpr const char* kAddPowerUpTemplate = "AddPowerUp";
inline constexpr const char* kDoublePowerUpTemplate = "DoublePowerUp";

// Layers of the armies' objects. The army ray looks for kArmyCenterLayer (the collider on a
// player army's "PlayerCenter"); the object ray for kEnemyArmyLayer and kPowerUpLayer (colliders
// on those roots, at their tiles' positions). Soldiers' bodies are on the soldier layers.
inline constexpr const char* kPlayerSoldiersLayer = "PlayerSoldiers";
inline constexpr const char* kEnemySoldiersLayer = "EnemySoldiers";
inline constexpr const char* kArmyCenterLayer = "PlayerArmy";
inline constexpr const char* kEnemyArmyLayer = "EnemyArmy";
inline constexpr const char* kPowerUpLayer = "PowerUp";

// Soldier tuning shipped with the game.
inline constexpr const char* kSoldierSettingsFile = "settings/SoldierSettings.json";

// Loads the soldier settings, defines the army layers and registers the templates. Answers false
// with the reason in `problem` when the settings cannot be used.
bool SetUpArmies(engine::Context& context, std::string& problem);

// Gives the layers above their bits (8 to 12).
void DefineArmyLayers(engine::Layers& layers);

// The templates above; every soldier refers to `settings`.
void RegisterArmyTemplates(engine::Templates& templates, const engine::Layers& layers,
                           std::shared_ptr<const SoldierSettings> settings);

}  // namespace Quillmarch::content
