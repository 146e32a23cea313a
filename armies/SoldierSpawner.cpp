/*
 * Places new soldiers at random in a square around a point and passes them one by one to the
 * caller's callback; the square's half-side can come from the spread function, which widens it
 * with the crowd.
 */
#include "armies/SoldierSpawner.h"

#include <algorithm>
#include <string>

#include "armies/SoldierPull.h"
#include "engine/Context.h"
#include "engine/scene/Scene.h"
#include "engine/services/Random.h"

namespace Quillmarch {

namespace {
constexpr float kSpread = 0.25f;
// A square of this half-side over the crowd's disc holds about as many soldiers as the disc.
constexpr float kPlaceSpread = 0.8f;
}  // namespace

// Up to 8 soldiers get the 0.25 minimum; 9 get 0.8 * 0.11 * 3 = 0.264, and 400 get 1.76.
float SpawnSpread(int soldiers) { return std::max(kSpread, kPlaceSpread * CrowdPlace(soldiers)); }

void SpawnSoldiers(engine::Scene& scene, engine::Random& random, std::string_view prefab, engine::Vec3 around,
                   engine::GameObject* parent, int amount, const std::function<void(engine::GameObject&)>& adopt,
                   float spread) {
    // The cap holds per call: soldiers already under the parent are not counted.
    if (amount > MAX_SPAWNED_SOLDIERS) {
        scene.context().log.Warning("Asked to create " + std::to_string(amount) + " soldiers at once; creating " +
                                    std::to_string(MAX_SPAWNED_SOLDIERS));
        amount = MAX_SPAWNED_SOLDIERS;
    }
    for (int i = 0; i < amount; ++i) {
        const float rx = random.Range(-spread, spread);
        const float rz = random.Range(-spread, spread);
        engine::GameObject* soldier =
            scene.Instantiate(prefab, {around.x + rx, around.y, around.z + rz}, engine::Quat::Identity(), parent);
        // The template is the same for the whole loop, so one failure ends it instead of repeating
        // up to 10000 times; soldiers already adopted stay.
        if (!soldier) return;
        adopt(*soldier);
    }
}

}  // namespace Quillmarch
