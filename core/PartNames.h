#pragma once

namespace Quillmarch {

// The names of the template parts that the game's components look up by name when they start,
// so that the templates and the lookups agree. Parts nobody looks up are handed over by the
// templates that build them.
inline constexpr const char* kSoldiersChild = "Soldiers";
inline constexpr const char* kPlayerCenterChild = "PlayerCenter";
inline constexpr const char* kEnemyCenterChild = "EnemyCenter";
inline constexpr const char* kObjectCenterChild = "ObjectCenter";
inline constexpr const char* kMuzzleFlashChild = "MuzzleFlash";
inline constexpr const char* kBulletTracerChild = "BulletTracer";
inline constexpr const char* kBlueDeathChild = "BlueDeathParticles";
inline constexpr const char* kRedDeathChild = "RedDeathParticles";
inline constexpr const char* kBlueSoldierModelChild = "BlueSoldierModel";
inline constexpr const char* kGreySoldierModelChild = "GreySoldierModel";
inline constexpr const char* kRedSoldierModelChild = "RedSoldierModel";
// A moving obstacle's and a blade's travelling part.
inline constexpr const char* kGraphicsChild = "Graphics";

}  // namespace Quillmarch
