/*
 * Keeps the list of living enemy armies and changes it in answer to bus events. Spawning lists an
 * army and fills it with soldiers; each loss is made good from the reserve, and a count of zero
 * raises OnRemoveEnemy, which returns to this class through its own subscription. The army then
 * leaves the list and its tile at once, while its object stays until a death routine destroys it.
 */
#include "combat/EnemyController.h"

#include <algorithm>

#include "armies/ArmyCounter.h"
#include "armies/EnemySoldier.h"
#include "armies/SoldierSpawner.h"
#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace Quillmarch {

void EnemyController::Awake() {
    // The link is taken first because the subscriptions below are made through it.
    eventManager.Take(*this);
    _enemies.clear();
    SubscribeToEvents();
}

void EnemyController::OnDestroy() {
    // Ends death routines still waiting, which would otherwise resume on a destroyed component.
    StopAllRoutines();
    eventManager.EndSubscriptions();
}

void EnemyController::SubscribeToEvents() {
    eventManager.On(&EventManager::OnSpawnEnemy, this, &EnemyController::SpawnEnemy);
    eventManager.On(&EventManager::OnRemoveEnemySoldier, this, &EnemyController::RemoveEnemySoldier);
    eventManager.On(&EventManager::OnRemoveEnemy, this, &EnemyController::RemoveEnemy);
    eventManager.On(&EventManager::OnRemoveObjects, this, &EnemyController::RemoveEnemies);
    eventManager.On(&EventManager::OnGetEnemyCount, this, &EnemyController::GetEnemyCount);
}

void EnemyController::SpawnEnemy(TileBase* tile, int soldierAmount) {
    if (!tile) return;
    EnemyObject* army = EnemyObject::Spawn(scene(), enemyPrefab, *tile, tileMapToSpawn.Get());
    if (!army) return;
    _enemies.emplace_back(army);
    AddEnemySoldiers(army, soldierAmount);
}

void EnemyController::AddEnemySoldiers(EnemyObject* enemyObj, int amount) {
    if (!enemyObj) return;
    // With a limit of 400, an army of 390 bodies given 25 soldiers gets 10 bodies and 15 in
    // reserve. The inner max keeps the free room from going negative.
    const int bodies = std::min(amount, std::max(0, MAX_SOLDIER_BODIES - enemyObj->BodyCount()));
    SpawnBodies(*enemyObj, bodies);
    enemyObj->AddToReserve(amount - bodies);
    UpdateSoldierCounter(enemyObj);
}

// Unlike a player army's, the pulse also plays when the count drops to 0.
void EnemyController::UpdateSoldierCounter(EnemyObject* enemyObj) {
    if (!enemyObj) return;
    CounterLabel* label = FindCounterLabel(enemyObj->EnemyCenter());
    if (!label) return;
    ShowCount(*label, enemyObj->GetSoldierCount());
    PulseCounter(*label, counterAnimDuration, counterSizeIncrease);
}

void EnemyController::SpawnBodies(EnemyObject& enemyObj, int amount) {
    // Without a container the soldiers appear around the army's own position and get no parent.
    engine::Transform* container = enemyObj.SoldiersParent();
    const engine::Vec3 around = container ? container->position() : enemyObj.transform().position();
    EnemyObject* army = &enemyObj;
    // The callback enters each new soldier in the army. The spread is worked out for the body
    // count after this call, since BodyCount is read before any soldier is added.
    SpawnSoldiers(
        scene(), context().random, enemySoldierPrefab, around, container ? &container->gameObject() : nullptr, amount,
        [army](engine::GameObject& soldier) { army->AddSoldier(&soldier.transform()); },
        SpawnSpread(enemyObj.BodyCount() + amount));
}

void EnemyController::RemoveEnemySoldier(EnemyObject* enemyObject, EnemySoldier* soldier) {
    if (!enemyObject) return;
    // Counted before the removal so that a call that removes no body draws nothing from the
    // reserve. A loss from 400 bodies with 50 in reserve leaves 400 and 49.
    const int bodies = enemyObject->BodyCount();
    enemyObject->RemoveSoldier(soldier);
    // As on the player's side, losses come out of the reserve first.
    if (enemyObject->BodyCount() < bodies && enemyObject->TakeFromReserve()) SpawnBodies(*enemyObject, 1);
    UpdateSoldierCounter(enemyObject);
    if (enemyObject->GetSoldierCount() != 0) return;
    eventManager.Raise(&EventManager::OnRemoveEnemy, enemyObject);
}

void EnemyController::RemoveEnemy(EnemyObject* enemyObj) {
    if (!enemyObj) return;
    // Leaves the list before the tile event goes out, so a handler asking for the enemy count no
    // longer finds this army in it.
    const auto it = std::find(_enemies.begin(), _enemies.end(), enemyObj);
    if (it != _enemies.end()) _enemies.erase(it);
    eventManager.Raise(&EventManager::OnRemoveObjectFromTile, enemyObj->Tile(), false);
    // Armies removed in any other game state go without the vibration.
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    if (state == GameState::Playing || state == GameState::Moving) context().vibration.Vibrate(kArmyDeathVibrationMs);
    StartRoutine(AnimateEnemyDeath(enemyObj));
}

// Takes a handle by value, since the army may be destroyed during the wait; it is looked up again
// afterwards instead of keeping the pointer.
engine::Routine EnemyController::AnimateEnemyDeath(engine::Handle<EnemyObject> enemyObject) {
    float wait = 0.0f;
    if (EnemyObject* army = enemyObject.Get()) {
        if (engine::Transform* root = army->ObjectTransform()) {
            // Switched off before the wait, so the dying army's root collider takes no further
            // part in contacts.
            if (auto* collider = root->gameObject().GetComponent<engine::Collider>()) collider->setEnabled(false);
        }
        wait = army->BeginDeath();
    }
    co_await engine::WaitSeconds{wait};
    EnemyObject* army = enemyObject.Get();
    if (!army) co_return;
    if (engine::Transform* root = army->ObjectTransform()) scene().Destroy(root->gameObject());
}

// Only forgets the handles: no object is destroyed here and no tile event or death routine is
// started.
void EnemyController::RemoveEnemies() { _enemies.clear(); }

}  // namespace Quillmarch
