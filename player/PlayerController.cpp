#include "player/PlayerController.h"

#include <algorithm>

#include "armies/ArmyCounter.h"
#include "armies/CounterLabel.h"
#include "armies/PlayerSoldier.h"
#include "armies/PowerUpObject.h"
#include "armies/SoldierSpawner.h"
#include "engine/Context.h"
#include "engine/scene/Scene.h"
#include "tilemap/TileBase.h"
#include "tilemap/TileData.h"

namespace Quillmarch {

void PlayerController::Awake() {
    eventManager = EventManager::Instance(*this);
    SubscribeToEvents();
}

void PlayerController::OnDestroy() {
    StopAllRoutines();
    _subscriptions.clear();
}

void PlayerController::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    _subscriptions.push_back(bus->OnSpawnPlayers.Connect(this, &PlayerController::SpawnPlayers));
    _subscriptions.push_back(bus->OnGetPlayerObjects.Connect(this, &PlayerController::GetPlayerObjects));
    _subscriptions.push_back(bus->OnGetPlayerFromTransform.Connect(this, &PlayerController::GetPlayerFromTransform));
    _subscriptions.push_back(bus->OnGetPlayerCount.Connect(this, &PlayerController::GetPlayerCount));
    _subscriptions.push_back(bus->OnRemovePlayer.Connect(this, &PlayerController::RemovePlayer));
    _subscriptions.push_back(bus->OnRemoveSoldierFromPlayer.Connect(this, &PlayerController::RemoveSoldierFromPlayer));
    _subscriptions.push_back(bus->OnSpawnPowerUp.Connect(this, &PlayerController::SpawnPowerUp));
    _subscriptions.push_back(bus->OnPickUpPowerUp.Connect(this, &PlayerController::PickUpPowerUp));
    _subscriptions.push_back(bus->OnJoinPlayers.Connect(this, &PlayerController::JoinPlayers));
    _subscriptions.push_back(bus->OnRemoveObjects.Connect(this, &PlayerController::RemovePlayers));
}

void PlayerController::SpawnPlayers() {
    _players.clear();
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    const auto cells = bus->GetPlayerTilesEvent();
    if (!cells) return;
    for (const TileData& cell : *cells) {
        TileBase* tile = bus->GetTileEvent(cell.x, cell.y);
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
        if (army && army->ObjectTransform() == trans) return army.Get();
    }
    return nullptr;
}

void PlayerController::AddSoldiersToPlayer(PlayerObject* playerObject, int amount) {
    if (!playerObject) return;
    // Doubling again and again must not exhaust the machine: an army stops growing at the spawner's cap.
    const int room = std::max(0, MAX_SPAWNED_SOLDIERS - playerObject->GetSoldierCount());
    if (amount > room) {
        context().log.Warning("An army of " + std::to_string(playerObject->GetSoldierCount()) + " soldiers gets " +
                              std::to_string(room) + " of the " + std::to_string(amount) + " more it was given");
        amount = room;
    }
    engine::Transform* center = playerObject->PlayerCenter();
    engine::Transform* container = playerObject->SoldiersParent();
    const engine::Vec3 around = center ? center->position() : playerObject->transform().position();
    SpawnSoldiers(scene(), context().random, soldierPrefab, around, container ? &container->gameObject() : nullptr,
                  amount,
                  [playerObject](engine::GameObject& soldier) { playerObject->AddSoldier(&soldier.transform()); });
    UpdateSoldierCounter(playerObject);
}

void PlayerController::UpdateSoldierCounter(PlayerObject* playerObject) {
    if (!playerObject) return;
    CounterLabel* label = FindCounterLabel(playerObject->PlayerCenter());
    if (!label) return;
    const int count = playerObject->GetSoldierCount();
    ShowCount(*label, count);
    if (count <= 0) return;
    PulseCounter(*label, counterAnimDuration, counterSizeIncrease);
}

void PlayerController::SetUnassignedCounter(engine::Transform* objectTransform, int add) {
    if (CounterLabel* label = FindCounterLabel(objectTransform)) ShowCount(*label, add);
}

void PlayerController::RemoveSoldierFromPlayer(PlayerObject* playerObject, PlayerSoldier* soldier) {
    if (!playerObject) return;
    playerObject->RemoveSoldier(soldier);
    UpdateSoldierCounter(playerObject);
    if (playerObject->GetSoldierCount() == 0) RemovePlayer(playerObject);
}

void PlayerController::Erase(PlayerObject* playerObject) {
    const auto it = std::find(_players.begin(), _players.end(), playerObject);
    if (it != _players.end()) _players.erase(it);
}

// The army leaves the list before the end check, so the check sees the reduced count.
void PlayerController::RemovePlayer(PlayerObject* playerObject) {
    if (!playerObject) return;
    Erase(playerObject);
    StartRoutine(AnimatePlayerDeath(playerObject));
    context().vibration.Vibrate(kArmyDeathVibrationMs);
    if (EventManager* bus = eventManager.Get()) bus->CheckIfGameEndedEvent();
}

engine::Routine PlayerController::AnimatePlayerDeath(engine::Handle<PlayerObject> playerObject) {
    const float wait = playerObject ? playerObject->BeginDeath() : 0.0f;
    co_await engine::WaitSeconds{wait};
    PlayerObject* army = playerObject.Get();
    if (!army) co_return;
    RemoveFromTile(*army, false);
    if (engine::Transform* root = army->ObjectTransform()) scene().Destroy(root->gameObject());
}

void PlayerController::RemoveFromTile(PlayerObject& army, bool forceDestroy) {
    TileBase* tile = army.Tile();
    const TileObjectBase* occupant = tile ? tile->TileObject() : nullptr;
    if (tile && (!occupant || occupant == &army)) {
        if (EventManager* bus = eventManager.Get()) bus->RemoveObjectFromTileEvent(tile, forceDestroy);
        return;
    }
    if (!forceDestroy) return;
    if (engine::Transform* root = army.ObjectTransform()) scene().Destroy(root->gameObject());
}

void PlayerController::SpawnPowerUp(TileBase* tile, PowerUpType powerUpType, int add) {
    if (!tile) return;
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
    tile->SetTileObject(&record);
}

void PlayerController::AddSoldiersToPowerUp(engine::Transform* trans, int amount) {
    if (!trans) return;
    engine::Transform* center = trans->Find("ObjectCenter");
    SpawnSoldiers(scene(), context().random, soldierPrefab, trans->position(), &trans->gameObject(), amount,
                  [center](engine::GameObject& soldier) {
                      if (auto* s = soldier.GetComponent<PlayerSoldier>()) s->InitUnassigned(center);
                  });
    SetUnassignedCounter(trans, amount);
}

void PlayerController::PickUpPowerUp(PowerUpObject* powerUpObj, PlayerObject* playerObject) {
    if (!powerUpObj || !playerObject) return;
    TileBase* tile = powerUpObj->Tile();
    if (powerUpObj->PowerUpType() == PowerUpType::Add) {
        ReassignSoldiersToPlayer(playerObject, powerUpObj->ObjectTransform());
    } else if (powerUpObj->PowerUpType() == PowerUpType::Double) {
        AddSoldiersToPlayer(playerObject, playerObject->GetSoldierCount());
    }
    // The movement's object ray must not find it again before it is gone.
    if (engine::Transform* root = powerUpObj->ObjectTransform())
        root->gameObject().setLayer(engine::Layers::kIgnoreRaycast);
    if (EventManager* bus = eventManager.Get()) bus->RemoveObjectFromTileEvent(tile, true);
}

void PlayerController::ReassignSoldiersToPlayer(PlayerObject* playerObj, engine::Transform* powerUp) {
    if (!playerObj || !powerUp) return;
    engine::Transform* container = playerObj->SoldiersParent();
    for (PlayerSoldier* soldier : powerUp->gameObject().GetComponentsInChildren<PlayerSoldier>()) {
        if (!soldier->isActiveAndEnabled()) continue;
        // Out of the power-up's tree, so the soldier outlives the power-up's destruction.
        soldier->transform().SetParent(container, true);
        playerObj->AddSoldier(&soldier->transform());
    }
    UpdateSoldierCounter(playerObj);
}

void PlayerController::JoinPlayers(PlayerObject* mainPlayer, PlayerObject* secondPlayer) {
    if (!mainPlayer || !secondPlayer || mainPlayer == secondPlayer) return;
    engine::Transform* container = mainPlayer->SoldiersParent();
    for (const auto& soldier : secondPlayer->GetSoldiers()) {
        if (!soldier) continue;
        soldier->transform().SetParent(container, true);
        mainPlayer->AddSoldier(&soldier->transform());
    }
    UpdateSoldierCounter(mainPlayer);
    RemoveFromTile(*secondPlayer, true);
    Erase(secondPlayer);
}

void PlayerController::RemovePlayers() { _players.clear(); }

}  // namespace Quillmarch
