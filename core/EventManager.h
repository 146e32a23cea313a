#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/GameState.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Context;
class Transform;
}  // namespace engine

namespace Quillmarch {

// Payload types of other subsystems, passed through by reference only.
class TileBase;
class TileObjectBase;
class TilemapBase;
struct TileData;
class PlayerObject;
class PowerUpObject;
class PlayerSoldier;
class EnemySoldier;
class EnemyObject;
enum class PowerUpType : std::int32_t;

// The one channel through which the game's components talk. Every raise is synchronous.
// Payload pointers are valid for the duration of the raise only; a handler that keeps one
// keeps it as a handle.
class EventManager final : public engine::Component {
public:
    // Handler signature types.
    using GameStates = void();
    using SetGameState = void(GameState state);
    using LevelLoaded = void(int id);
    using GetGameState = GameState();
    using GetPlayerObjects = std::vector<engine::Handle<PlayerObject>>*();
    using GetPlayerFromTransform = PlayerObject*(engine::Transform* trans);
    using SpawnPlayers = void();
    using RemovePlayer = void(PlayerObject* obj);
    using GenerateTileMap = void(TilemapBase* data);
    using RemoveObjectFromTile = void(TileBase* tile, bool forceDestroy);
    using GetObjectCount = std::int32_t();
    using GetTile = TileBase*(int x, int y);
    using GetTileFromWorldPosition = TileBase*(engine::Vec3 pos);
    using MoveAllInDirection = void(engine::Vec2 dir);
    using MovePlayer = void(engine::Vec2 dir, PlayerObject* obj);
    using MoveObjectToTile = void(TileObjectBase* obj, TileBase* tile);
    using RemoveSoldierFromPlayer = void(PlayerObject* obj, PlayerSoldier* soldier);
    using RemoveEnemySoldier = void(EnemyObject* obj, EnemySoldier* soldier);
    using SpawnEnemy = void(TileBase* tile, int soldierCount);
    using RemoveEnemy = void(EnemyObject* obj);
    using SpawnPowerUp = void(TileBase* tile, PowerUpType type, int add);
    using PickUpPowerUp = void(PowerUpObject* obj, PlayerObject* playerObj);
    // A list built for the call; null when nobody answers.
    using GetPlayerTiles = std::shared_ptr<std::vector<TileData>>();
    using JoinPlayers = void(PlayerObject* objOne, PlayerObject* objTwo);
    using PlayerLevelData = std::int32_t();
    using SetLastLevelFinished = void(int id);
    // Both numbers of the progress at once, kept in one save.
    using SetProgress = void(int lastLevelFinished, int totalLevelsFinished);
    using LoadNextLevel = void();
    using UpdateCameraDistance = void(int distance);
    using ShakeCamera = void();
    using ResetPlayerData = void();
    using ForceLoadLevel = void(int id);
    using StartBattle = void(PlayerObject* playerObject, EnemyObject* enemyObject);
    using TakeScreenshot = void();

    // The bus of the game `caller` belongs to, or null when that game has none or it was
    // destroyed. Each game has its own, so games side by side never share one.
    static EventManager* Instance(const engine::Component& caller);
    static EventManager* Instance(const engine::Context& game);

    // Events, in declaration order.
    Event<GameStates> OnStartGame;
    Event<GameStates> OnLevelFailed;
    Event<GameStates> OnLevelFinished;
    Event<GameStates> OnRestartGame;
    Event<GameStates> OnRemoveObjects;
    Event<GameStates> OnCheckIfGameEnded;
    Event<SetGameState> OnSetGameState;
    Event<LevelLoaded> OnLevelLoaded;
    Event<GetGameState> OnGetGameState;
    Event<GetGameState> OnGetLastGameState;
    Event<GetPlayerObjects> OnGetPlayerObjects;
    Event<GetPlayerFromTransform> OnGetPlayerFromTransform;
    Event<SpawnPlayers> OnSpawnPlayers;
    Event<RemovePlayer> OnRemovePlayer;
    Event<GenerateTileMap> OnGenerateTileMap;
    Event<RemoveObjectFromTile> OnRemoveObjectFromTile;
    Event<GetObjectCount> OnGetPlayerCount;
    Event<GetObjectCount> OnGetEnemyCount;
    Event<GetTile> OnGetTile;
    Event<GetTileFromWorldPosition> OnGetTileFromWorldPosition;
    Event<MoveAllInDirection> OnMoveAllInDirection;
    Event<MovePlayer> OnMovePlayer;
    Event<MoveObjectToTile> OnMoveObjectToTile;
    Event<RemoveSoldierFromPlayer> OnRemoveSoldierFromPlayer;
    Event<RemoveEnemySoldier> OnRemoveEnemySoldier;
    Event<SpawnEnemy> OnSpawnEnemy;
    Event<RemoveEnemy> OnRemoveEnemy;
    Event<SpawnPowerUp> OnSpawnPowerUp;
    Event<PickUpPowerUp> OnPickUpPowerUp;
    Event<GetPlayerTiles> OnGetPlayerTiles;
    Event<JoinPlayers> OnJoinPlayers;
    Event<PlayerLevelData> OnGetLastLevelFinished;
    Event<PlayerLevelData> OnGetTotalLevelsFinished;
    Event<SetLastLevelFinished> OnSetLastLevelFinished;
    Event<SetLastLevelFinished> OnSetTotalLevelsFinished;
    Event<SetProgress> OnSetProgress;
    Event<LoadNextLevel> OnLoadNextLevel;
    Event<UpdateCameraDistance> OnUpdateCameraDistance;
    Event<ShakeCamera> OnShakeCamera;
    Event<ResetPlayerData> OnResetPlayerData;
    Event<ForceLoadLevel> OnForceLoadLevel;
    Event<StartBattle> OnStartBattle;
    Event<TakeScreenshot> OnSetTimescale;
    Event<TakeScreenshot> OnTakeScreenshot;

    // Raise operations.
    void StartGameEvent() { OnStartGame.Raise(); }
    void LevelFailedEvent() { OnLevelFailed.Raise(); }
    void LevelFinishedEvent() { OnLevelFinished.Raise(); }
    void RestartGameEvent() { OnRestartGame.Raise(); }
    void RemoveObjectsEvent() { OnRemoveObjects.Raise(); }
    void CheckIfGameEndedEvent() { OnCheckIfGameEnded.Raise(); }
    void SetGameStateEvent(GameState state) { OnSetGameState.Raise(state); }
    void LevelLoadedEvent(int id) { OnLevelLoaded.Raise(id); }
    GameState GetGameStateEvent() const { return OnGetGameState.Ask(GameState::None); }
    GameState GetLastGameStateEvent() const { return OnGetLastGameState.Ask(GameState::None); }
    std::vector<engine::Handle<PlayerObject>>* GetPlayerObjectsEvent() const { return OnGetPlayerObjects.Ask(nullptr); }
    PlayerObject* GetPlayerFromTransformEvent(engine::Transform* trans) const {
        return OnGetPlayerFromTransform.Ask(trans, nullptr);
    }
    void SpawnPlayersEvent() { OnSpawnPlayers.Raise(); }
    void RemovePlayerEvent(PlayerObject* obj) { OnRemovePlayer.Raise(obj); }
    void GenerateTileMapEvent(TilemapBase* data) { OnGenerateTileMap.Raise(data); }
    void RemoveObjectFromTileEvent(TileBase* tile, bool forceDestroy) {
        OnRemoveObjectFromTile.Raise(tile, forceDestroy);
    }
    std::int32_t GetPlayerCountEvent() const { return OnGetPlayerCount.Ask(0); }
    std::int32_t GetEnemyCountEvent() const { return OnGetEnemyCount.Ask(0); }
    TileBase* GetTileEvent(int x, int y) const { return OnGetTile.Ask(x, y, nullptr); }
    TileBase* GetTileFromWorldPositionEvent(engine::Vec3 pos) const {
        return OnGetTileFromWorldPosition.Ask(pos, nullptr);
    }
    void MoveAllInDirectionEvent(engine::Vec2 dir) { OnMoveAllInDirection.Raise(dir); }
    void MovePlayerEvent(engine::Vec2 dir, PlayerObject* obj) { OnMovePlayer.Raise(dir, obj); }
    void MoveObjectToTileEvent(TileObjectBase* obj, TileBase* tile) { OnMoveObjectToTile.Raise(obj, tile); }
    void RemoveSoldierFromPlayerEvent(PlayerObject* obj, PlayerSoldier* soldier) {
        OnRemoveSoldierFromPlayer.Raise(obj, soldier);
    }
    void RemoveSoldierFromEnemyEvent(EnemyObject* obj, EnemySoldier* soldier) {
        OnRemoveEnemySoldier.Raise(obj, soldier);
    }
    void SpawnEnemyEvent(TileBase* tile, int soldierCount) { OnSpawnEnemy.Raise(tile, soldierCount); }
    void RemoveEnemyEvent(EnemyObject* obj) { OnRemoveEnemy.Raise(obj); }
    void SpawnPowerUpEvent(TileBase* tile, PowerUpType type, int add) { OnSpawnPowerUp.Raise(tile, type, add); }
    void PickUpPowerUpEvent(PowerUpObject* obj, PlayerObject* playerObj) { OnPickUpPowerUp.Raise(obj, playerObj); }
    std::shared_ptr<std::vector<TileData>> GetPlayerTilesEvent() const { return OnGetPlayerTiles.Ask(nullptr); }
    void JoinPlayersEvent(PlayerObject* objOne, PlayerObject* objTwo) { OnJoinPlayers.Raise(objOne, objTwo); }
    std::int32_t GetLastLevelFinishedEvent() const { return OnGetLastLevelFinished.Ask(-1); }
    std::int32_t GetTotalLevelsFinishedEvent() const { return OnGetTotalLevelsFinished.Ask(-1); }
    void SetLastLevelFinishedEvent(int id) { OnSetLastLevelFinished.Raise(id); }
    void SetTotalLevelsFinishedEvent(int id) { OnSetTotalLevelsFinished.Raise(id); }
    void SetProgressEvent(int last, int total) { OnSetProgress.Raise(last, total); }
    void LoadNextLevelEvent() { OnLoadNextLevel.Raise(); }
    void UpdateCameraDistanceEvent(int distance) { OnUpdateCameraDistance.Raise(distance); }
    void ShakeCameraEvent() { OnShakeCamera.Raise(); }
    void ResetPlayerDataEvent() { OnResetPlayerData.Raise(); }
    void ForceLoadLevelEvent(int id) { OnForceLoadLevel.Raise(id); }
    void StartBattleEvent(PlayerObject* playerObject, EnemyObject* enemyObject) {
        OnStartBattle.Raise(playerObject, enemyObject);
    }
    void SetTimescaleEvent() { OnSetTimescale.Raise(); }
    void TakeScreenshotEvent() { OnTakeScreenshot.Raise(); }

protected:
    // A second bus of the same game removes itself while the first lives, so the game's one bus
    // stays the one.
    void Awake() override;
};

}  // namespace Quillmarch
