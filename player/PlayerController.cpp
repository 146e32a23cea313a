/*
 * Keeps the list of living armies and carries out what the event bus asks of them: spawning,
 * growing, losing soldiers, joining and dying. An army's soldiers are split into bodies that stand
 * in the scene and a reserve that is only a number, and the count on its label covers both. Gains
 * fill bodies up to maxSoldierBodies and put the rest in the reserve, and losses draw replacements
 * from it. Methods that change an army therefore settle bodies and reserve first and update the
 * label afterwards.
 */
#include "player/PlayerController.h"

#include <algorithm>

#include "armies/ArmyCounter.h"
#include "armies/CounterLabel.h"
#include "armies/PlayerSoldier.h"
#include "armies/PowerUpObject.h"
#include "armies/SoldierSpawner.h"
#include "core/PartNames.h"
#include "engine/Context.h"
#include "engine/scene/Scene.h"
#include "tilemap/TileBase.h"
#include "tilemap/TileData.h"

namespace Quillmarch {

void PlayerController::Awake() {
    eventManager.Take(*this);
    SubscribeToEvents();
}

void PlayerController::OnDestroy() {
    // A death routine still waiting would otherwise resume in a controller that is being
    // destroyed.
    StopAllRoutines();
    eventManager.EndSubscriptions();
}

// Some of these events are questions whose handler's result goes back to the asker, such as
// finding an army from its transform; others are plain orders. A handler's signature has to fit
// its event.
void PlayerController::SubscribeToEvents() {
    eventManager.On(&EventManager::OnSpawnPlayers, this, &PlayerController::SpawnPlayers);
    eventManager.On(&EventManager::OnGetPlayerObjects, this, &PlayerController::GetPlayerObjects);
    eventManager.On(&EventManager::OnGetPlayerFromTransform, this, &PlayerController::GetPlayerFromTransform);
    eventManager.On(&EventManager::OnGetPlayerCount, this, &PlayerController::GetPlayerCount);
    eventManager.On(&EventManager::OnRemovePlayer, this, &PlayerController::RemovePlayer);
    eventManager.On(&EventManager::OnRemoveSoldierFromPlayer, this, &PlayerController::RemoveSoldierFromPlayer);
    eventManager.On(&EventManager::OnSpawnPowerUp, this, &PlayerController::SpawnPowerUp);
    eventManager.On(&EventManager::OnPickUpPowerUp, this, &PlayerController::PickUpPowerUp);
    eventManager.On(&EventManager::OnJoinPlayers, this, &PlayerController::JoinPlayers);
    eventManager.On(&EventManager::OnRemoveObjects, this, &PlayerController::RemovePlayers);
}

void PlayerController::SpawnPlayers() {
    const auto cells = eventManager.Ask(&EventManager::OnGetPlayerTiles);
    if (!cells) {
        // Without an answer the list is still emptied, so armies of an earlier grid are not kept
        // as current ones.
        _players.clear();
        return;
    }
    SpawnArmies(*cells);
}

// The list can end up shorter than the cells: a cell without a tile or an army that fails to spawn
// is skipped, so an index in one does not match an index in the other.
void PlayerController::SpawnArmies(const std::vector<TileData>& cells) {
    _players.clear();
    for (const TileData& cell : cells) {
        TileBase* tile = eventManager.Ask(&EventManager::OnGetTile, cell.x, cell.y);
        if (!tile) {
            context().log.Warning("No tile at player cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                  "); no army spawned there");
            continue;
        }
        PlayerObject* army = PlayerObject::Spawn(scene(), playerPrefab, *tile, tileMapToSpawn.Get());
        if (!army) continue;
        _players.emplace_back(army);
        AddSoldiersToPlayer(army, cell.tileObjectData.objectValue);
    }
}

PlayerObject* PlayerController::GetPlayerFromTransform(engine::Transform* trans) {
    if (!trans) return nullptr;
    for (const auto& army : _players) {
        // The match is on the army's root, so a caller holding a child has to pass its parent, as
        // the minefield does with the collider on the army's centre. Handles whose army is gone
        // are passed over.
        if (army && army->ObjectTransform() == trans) return army.Get();
    }
    return nullptr;
}

// Splits a gain into bodies and reserve. If maxSoldierBodies were 50, an army of 45 bodies given
// 20 soldiers would get 5 new bodies and 15 in reserve. Once the bodies are full, the whole gain
// goes to the reserve.
void PlayerController::AddSoldiersToPlayer(PlayerObject* playerObject, int amount) {
    if (!playerObject) return;
    // Doubling again and again must not exhaust the machine: an army stops growing at the spawner's cap.
    const int room = std::max(0, MAX_SPAWNED_SOLDIERS - playerObject->GetSoldierCount());
    if (amount > room) {
        context().log.Warning("An army of " + std::to_string(playerObject->GetSoldierCount()) + " soldiers gets " +
                              std::to_string(room) + " of the " + std::to_string(amount) + " more it was given");
        amount = room;
    }
    const int bodies = std::min(amount, std::max(0, maxSoldierBodies - playerObject->BodyCount()));
    SpawnBodies(*playerObject, bodies);
    playerObject->AddToReserve(amount - bodies);
    UpdateSoldierCounter(playerObject);
}

// A crowd that has grown stands with as many bodies as it may hold.
void PlayerController::FillFromReserve(PlayerObject& playerObject) {
    // Each body made here is paid for by one soldier out of the reserve, so the army's count stays
    // the same. With 10 in reserve and room for 4 bodies, 4 are spawned and 6 stay.
    const int bodies = std::min(playerObject.Reserve(), std::max(0, maxSoldierBodies - playerObject.BodyCount()));
    for (int i = 0; i < bodies; ++i) playerObject.TakeFromReserve();
    SpawnBodies(playerObject, bodies);
}

void PlayerController::SpawnBodies(PlayerObject& playerObject, int amount) {
    engine::Transform* center = playerObject.PlayerCenter();
    engine::Transform* container = playerObject.SoldiersParent();
    // New soldiers appear around the crowd's centre, which is where the army stands, or around the
    // root if it has no centre.
    const engine::Vec3 around = center ? center->position() : playerObject.transform().position();
    // The spawner's callback enters each new soldier in this army's list. The spread is worked out
    // for the crowd as it will be: 10 bodies standing and 5 to come give the spread of 15.
    PlayerObject* army = &playerObject;
    SpawnSoldiers(
        scene(), context().random, soldierPrefab, around, container ? &container->gameObject() : nullptr, amount,
        [army](engine::GameObject& soldier) { army->AddSoldier(&soldier.transform()); },
        SpawnSpread(playerObject.BodyCount() + amount));
}

void PlayerController::UpdateSoldierCounter(PlayerObject* playerObject) {
    if (!playerObject) return;
    CounterLabel* label = FindCounterLabel(playerObject->PlayerCenter());
    if (!label) return;
    const int count = playerObject->GetSoldierCount();
    ShowCount(*label, count);
    // A count of zero is still shown, but without the pulse that marks a living army's change.
    if (count <= 0) return;
    PulseCounter(*label, counterAnimDuration, counterSizeIncrease);
}

void PlayerController::SetUnassignedCounter(engine::Transform* objectTransform, int add) {
    if (CounterLabel* label = FindCounterLabel(objectTransform)) ShowCount(*label, add);
}

void PlayerController::RemoveSoldierFromPlayer(PlayerObject* playerObject, PlayerSoldier* soldier) {
    if (!playerObject) return;
    // Comparing the body count before and after shows whether a body really left. A soldier the
    // army does not hold costs no reserve. With 50 bodies and 3 in reserve, one loss leaves 49 and
    // 3, then the replacement makes it 50 and 2, so the count falls from 53 to 52.
    const int bodies = playerObject->BodyCount();
    playerObject->RemoveSoldier(soldier);
    // Losses come out of the reserve first: a soldier from it takes the fallen one's place, so
    // the crowd fights on at full size while the count falls.
    if (playerObject->BodyCount() < bodies && playerObject->TakeFromReserve()) SpawnBodies(*playerObject, 1);
    UpdateSoldierCounter(playerObject);
    // The test comes after the replacement, so an army dies only when bodies and reserve are both
    // used up.
    if (playerObject->GetSoldierCount() == 0) RemovePlayer(playerObject);
}

void PlayerController::Erase(PlayerObject* playerObject) {
    // An army no longer in the list is simply not found, and the list stays as it is.
    const auto it = std::find(_players.begin(), _players.end(), playerObject);
    if (it != _players.end()) _players.erase(it);
}

// The army leaves the list before the end check, so the check sees the reduced count.
void PlayerController::RemovePlayer(PlayerObject* playerObject) {
    if (!playerObject) return;
    Erase(playerObject);
    StartRoutine(AnimatePlayerDeath(playerObject));
    context().vibration.Vibrate(kArmyDeathVibrationMs);
    eventManager.Raise(&EventManager::OnCheckIfGameEnded);
}

// The handle is taken by value, so the routine keeps its own copy across the wait and can tell
// afterwards whether the army was destroyed in the meantime. A plain pointer could not show that.
engine::Routine PlayerController::AnimatePlayerDeath(engine::Handle<PlayerObject> playerObject) {
    const float wait = playerObject ? playerObject->BeginDeath() : 0.0f;
    co_await engine::WaitSeconds{wait};
    PlayerObject* army = playerObject.Get();
    if (!army) co_return;
    // The tile lets go of the army first, without force; the root is then destroyed here.
    RemoveFromTile(*army, false);
    if (engine::Transform* root = army->ObjectTransform()) scene().Destroy(root->gameObject());
}

void PlayerController::RemoveFromTile(PlayerObject& army, bool forceDestroy) {
    TileBase* tile = army.Tile();
    const TileObjectBase* occupant = tile ? tile->TileObject() : nullptr;
    // The tile is asked to clear itself only when it is empty or holds this very army. If another
    // object has taken the place, the event would remove that one instead, so a forced removal
    // then destroys the army's root directly.
    if (tile && (!occupant || occupant == &army)) {
        eventManager.Raise(&EventManager::OnRemoveObjectFromTile, tile, forceDestroy);
        return;
    }
    if (!forceDestroy) return;
    if (engine::Transform* root = army.ObjectTransform()) scene().Destroy(root->gameObject());
}

void PlayerController::SpawnPowerUp(TileBase* tile, PowerUpType powerUpType, int add) {
    if (!tile) return;
    // Past this test the type is either Add or Double, which lets the single flag below choose the
    // prefab, the amount and the reserve.
    if (powerUpType != PowerUpType::Add && powerUpType != PowerUpType::Double) {
        context().log.Warning("PowerUp does not exist: " + ToString(powerUpType));
        return;
    }
    const engine::GameObject* tileObject = tile->GameObject();
    const engine::Vec3 position = tileObject ? tileObject->transform().position() : tile->WorldPosition();
    const bool isAdd = powerUpType == PowerUpType::Add;
    engine::GameObject* root =
        scene().Instantiate(isAdd ? addPowerUpPrefab : doublePowerUpPrefab, position, engine::Quat::Identity());
    if (!root) return;
    if (isAdd) AddSoldiersToPowerUp(&root->transform(), add);
    PowerUpObject& record = root->AddComponent<PowerUpObject>(tile, &root->transform(), powerUpType, isAdd ? add : 0);
    // Soldiers beyond the body limit are kept as a number. If the limit were 20, a power-up of 30
    // would show 20 bodies and hold 10 in reserve.
    if (isAdd) record.SetReserve(std::max(0, add - MAX_POWER_UP_BODIES));
    tile->SetTileObject(&record);
}

void PlayerController::AddSoldiersToPowerUp(engine::Transform* trans, int amount) {
    if (!trans) return;
    engine::Transform* center = trans->Find(kObjectCenterChild);
    const int bodies = std::min(amount, MAX_POWER_UP_BODIES);
    SpawnSoldiers(
        scene(), context().random, soldierPrefab, trans->position(), &trans->gameObject(), bodies,
        [center, bodies](engine::GameObject& soldier) {
            if (auto* s = soldier.GetComponent<PlayerSoldier>()) s->InitUnassigned(center, bodies);
        },
        SpawnSpread(bodies));
    // The label shows the full amount, not just the bodies that stand around it.
    SetUnassignedCounter(trans, amount);
}

void PlayerController::PickUpPowerUp(PowerUpObject* powerUpObj, PlayerObject* playerObject) {
    if (!powerUpObj || !playerObject) return;
    // Soldiers must be moved out before the tile is told to remove the power-up, because those
    // still under its root go with it.
    TileBase* tile = powerUpObj->Tile();
    if (powerUpObj->PowerUpType() == PowerUpType::Add) {
        ReassignSoldiersToPlayer(playerObject, powerUpObj->ObjectTransform());
        // The power-up's reserve joins only after its bodies have been moved, so existing soldiers
        // take the free places first and FillFromReserve spawns new bodies just for what is left.
        playerObject->AddToReserve(powerUpObj->Reserve());
        FillFromReserve(*playerObject);
        UpdateSoldierCounter(playerObject);
    } else if (powerUpObj->PowerUpType() == PowerUpType::Double) {
        // Adding the present count doubles the army: 12 soldiers get 12 more, as far as the
        // spawner's cap allows.
        AddSoldiersToPlayer(playerObject, playerObject->GetSoldierCount());
    }
    // The movement's object ray must not find it again before it is gone.
    if (engine::Transform* root = powerUpObj->ObjectTransform())
        root->gameObject().setLayer(engine::Layers::kIgnoreRaycast);
    eventManager.Raise(&EventManager::OnRemoveObjectFromTile, tile, true);
}

void PlayerController::ReassignSoldiersToPlayer(PlayerObject* playerObj, engine::Transform* powerUp) {
    if (!playerObj || !powerUp) return;
    engine::Transform* container = playerObj->SoldiersParent();
    for (PlayerSoldier* soldier : powerUp->gameObject().GetComponentsInChildren<PlayerSoldier>()) {
        // Disabled soldiers are neither moved nor counted.
        if (!soldier->isActiveAndEnabled()) continue;
        // Beyond the army's bodies a soldier joins its reserve and its body goes with the power-up.
        if (playerObj->BodyCount() >= maxSoldierBodies) {
            playerObj->AddToReserve(1);
            continue;
        }
        // Out of the power-up's tree, so the soldier outlives the power-up's destruction.
        soldier->transform().SetParent(container, true);
        playerObj->AddSoldier(&soldier->transform());
    }
    UpdateSoldierCounter(playerObj);
}

// Merges the second army into the first without losing a soldier. With a limit of 50, a main army
// of 40 bodies joined by 20 bodies and 5 in reserve takes over 10 bodies, books the other 10 as
// reserve and adds the 5, ending with 50 bodies and 15 in reserve.
void PlayerController::JoinPlayers(PlayerObject* mainPlayer, PlayerObject* secondPlayer) {
    if (!mainPlayer || !secondPlayer || mainPlayer == secondPlayer) return;
    engine::Transform* container = mainPlayer->SoldiersParent();
    for (const auto& soldier : secondPlayer->GetSoldiers()) {
        if (!soldier) continue;
        // Beyond the main army's bodies a soldier joins its reserve and its body goes with its old army.
        if (mainPlayer->BodyCount() >= maxSoldierBodies) {
            mainPlayer->AddToReserve(1);
            continue;
        }
        // The soldiers leave the second army's tree before that army is removed below; left under
        // its root, they would be destroyed with it.
        soldier->transform().SetParent(container, true);
        mainPlayer->AddSoldier(&soldier->transform());
    }
    mainPlayer->AddToReserve(secondPlayer->Reserve());
    FillFromReserve(*mainPlayer);
    UpdateSoldierCounter(mainPlayer);
    // The removal is forced, since an army that has merged plays no death and raises no end check.
    RemoveFromTile(*secondPlayer, true);
    Erase(secondPlayer);
}

// Only the handles are dropped here; the armies' objects are not destroyed by this call.
void PlayerController::RemovePlayers() { _players.clear(); }

}  // namespace Quillmarch
