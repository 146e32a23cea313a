#pragma once

#include <functional>
#include <string_view>

#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
class Random;
class Scene;
}  // namespace engine

namespace Quillmarch {

// The most soldiers one army may hold. Level files hold at most 99 soldiers per army or power-up,
// but merges and doublings multiply them: the level checks refuse a level whose armies can grow
// past this, and a larger request is cut to it, with a warning, so no request can exhaust the machine.
inline constexpr int MAX_SPAWNED_SOLDIERS = 10000;

// The most soldiers of one army that stand on the field as bodies; the rest wait in its reserve.
// A phone moves this many in one crowd well within a frame.
inline constexpr int MAX_SOLDIER_BODIES = 400;
// The most grey soldiers standing at an `Add` power-up. A field of power-ups stands them a tile
// apart, and more would not fit their tile beside their neighbours'; the rest are counted and
// join the army that collects the power-up all the same.
inline constexpr int MAX_POWER_UP_BODIES = 20;

// Creates `amount` soldiers of template `prefab` under `parent`, each at `around` moved by a
// random offset in [-spread, spread] along x, then one along z, and hands each to `adopt` as soon as
// it exists. An unknown template creates nothing (the scene logs it); neither does an amount below 1.
void SpawnSoldiers(engine::Scene& scene, engine::Random& random, std::string_view prefab, engine::Vec3 around,
                   engine::GameObject* parent, int amount, const std::function<void(engine::GameObject&)>& adopt,
                   float spread = 0.25f);
// How far apart new soldiers are spread to join a crowd that will hold `soldiers`: 0.25, or
// over most of the crowd's place, so that they do not land on top of each other.
float SpawnSpread(int soldiers);

}  // namespace Quillmarch
