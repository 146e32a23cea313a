#pragma once

#include <memory>
#include <string>

#include "core/LayerNames.h"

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

// The layers of the armies' objects are named in core/LayerNames.h.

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
