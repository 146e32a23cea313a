#pragma once

#include <string>
#include <vector>

#include "armies/PlayerObject.h"
#include "armies/SoldierSpawner.h"
#include "core/BusLink.h"
#include "core/PowerUpType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "tilemap/TileData.h"

namespace Quillmarch {

class PlayerSoldier;
class PowerUpObject;

// Owns the player armies: spawns them when a level starts, keeps their soldiers and counters,
// merges them, applies power-ups and removes an army that has lost its last soldier. It also
// creates the power-ups standing on tiles. It talks to the rest of the game only on the bus.
class PlayerController final : public engine::Component {
public:
    BusLink eventManager;
    // Template names.
    std::string playerPrefab;
    std::string soldierPrefab;
    std::string addPowerUpPrefab;
    std::string doublePowerUpPrefab;
    // Parent of every army's root object.
    engine::Handle<engine::GameObject> tileMapToSpawn;
    // Seconds of the whole counter pulse, and the scale at its peak.
    float counterAnimDuration = 0.3f;
    // Bodies per army; an army's soldiers beyond them are its reserve.
    int maxSoldierBodies = MAX_SOLDIER_BODIES;
    float counterSizeIncrease = 1.2f;

    void SpawnPlayers();
    // Armies on the given cells with the given soldiers, listed in that order in place of the
    // armies there were: how a position taken back is laid out again.
    void SpawnArmies(const std::vector<TileData>& cells);
    // The live list of armies, in creation order.
    std::vector<engine::Handle<PlayerObject>>* GetPlayerObjects() { return &_players; }
    // The army whose root object is `trans`, or null.
    PlayerObject* GetPlayerFromTransform(engine::Transform* trans);
    std::int32_t GetPlayerCount() { return static_cast<std::int32_t>(_players.size()); }
    void RemovePlayer(PlayerObject* playerObject);
    void RemoveSoldierFromPlayer(PlayerObject* playerObject, PlayerSoldier* soldier);
    void SpawnPowerUp(TileBase* tile, PowerUpType powerUpType, int add);
    void PickUpPowerUp(PowerUpObject* powerUpObj, PlayerObject* playerObject);
    // Merges `secondPlayer` into `mainPlayer`, which keeps its tile, centre and place in the list.
    void JoinPlayers(PlayerObject* mainPlayer, PlayerObject* secondPlayer);
    void RemovePlayers();

    void AddSoldiersToPlayer(PlayerObject* playerObject, int amount);
    void UpdateSoldierCounter(PlayerObject* playerObject);
    // Hands the soldiers still standing at an `Add` power-up to the army.
    void ReassignSoldiersToPlayer(PlayerObject* playerObj, engine::Transform* powerUp);
    void AddSoldiersToPowerUp(engine::Transform* trans, int amount);
    void SetUnassignedCounter(engine::Transform* objectTransform, int add);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AnimatePlayerDeath(engine::Handle<PlayerObject> playerObject);
    // Clears `army`'s tile, destroying the army's object with it when `forceDestroy`. A tile that
    // meanwhile holds another object is left to it.
    void RemoveFromTile(PlayerObject& army, bool forceDestroy);
    void Erase(PlayerObject* playerObject);
    // Creates `amount` bodies for the army around its centre, whatever its reserve.
    void SpawnBodies(PlayerObject& playerObject, int amount);
    void FillFromReserve(PlayerObject& playerObject);

    std::vector<engine::Handle<PlayerObject>> _players;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
