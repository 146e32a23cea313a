#pragma once

namespace Quillmarch {

// The game's layer names, which the templates give their objects and the rules look up once.
// The army ray looks for kArmyCenterLayer (the collider on a player army's "PlayerCenter"); the
// object ray for kEnemyArmyLayer and kPowerUpLayer (colliders on those roots, at their tiles'
// positions). Soldiers' bodies are on the soldier layers.
inline constexpr const char* kPlayerSoldiersLayer = "PlayerSoldiers";
inline constexpr const char* kEnemySoldiersLayer = "EnemySoldiers";
inline constexpr const char* kArmyCenterLayer = "PlayerArmy";
inline constexpr const char* kEnemyArmyLayer = "EnemyArmy";
inline constexpr const char* kPowerUpLayer = "PowerUp";

}  // namespace Quillmarch
