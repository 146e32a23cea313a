#pragma once

#include <string>
#include <vector>

#include "armies/EnemyObject.h"
#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Quillmarch {

// Owns the enemy armies: creates them as the tile map is built, keeps their counters, and
// removes an army whose last soldier died. Enemy armies never move.
class EnemyController final : public engine::Component {
public:
    BusLink eventManager;
    // Template names.
    std::string enemyPrefab;
    std::string enemySoldierPrefab;
    // Parent of every army's root object.
    engine::Handle<engine::GameObject> tileMapToSpawn;
    // Seconds of the whole counter pulse, and the scale at its peak.
    float counterAnimDuration = 0.3f;
    float counterSizeIncrease = 1.2f;

    void SpawnEnemy(TileBase* tile, int soldierAmount);
    void RemoveEnemySoldier(EnemyObject* enemyObject, EnemySoldier* soldier);
    void RemoveEnemy(EnemyObject* enemyObj);
    void RemoveEnemies();
    std::int32_t GetEnemyCount() { return static_cast<std::int32_t>(_enemies.size()); }
    // The living armies in spawn order.
    const std::vector<engine::Handle<EnemyObject>>& Enemies() const { return _enemies; }

    // Gives the army `amount` soldiers: bodies up to MAX_SOLDIER_BODIES, the rest in its reserve.
    void AddEnemySoldiers(EnemyObject* enemyObj, int amount);
    void UpdateSoldierCounter(EnemyObject* enemyObj);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AnimateEnemyDeath(engine::Handle<EnemyObject> enemyObject);
    // Creates `amount` bodies for the army around its centre, whatever its reserve.
    void SpawnBodies(EnemyObject& enemyObj, int amount);

    std::vector<engine::Handle<EnemyObject>> _enemies;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
