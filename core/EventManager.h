/*
 * Gives each game message an event object and a thin method that forwards to it, so components
 * subscribe on the public member and raise through either. Commands are plain events, whose
 * handlers have all run by the time the raise returns. Questions are queries: every subscriber is
 * called, the last one's answer wins, and the default in the member's type is returned when nobody
 * is subscribed. The bus keeps subscriptions but no game state, which stays with the components
 * that answer.
 */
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
// Declarations are enough here, because the signatures use these types only by pointer or
// reference.
class Context;
class Transform;
}  // namespace engine

namespace Quillmarch {

// Payload types of other subsystems, passed through by reference only.
class TileBase;
class TileObjectBase;
class TilemapBase;
// Incomplete here: a shared pointer to a vector of it can be named and passed on, but code that
// reads the elements needs the full definition.
struct TileData;
class PlayerObject;
class PowerUpObject;
class PlayerSoldier;
class EnemySoldier;
class EnemyObject;
// The fixed underlying type lets the enum be passed by value without its list of values; it must
// match the type given at the definition.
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
    // For callers that hold a context but no component; the other overload ends up here.
    static EventManager* Instance(const engine::Context& game);

    // Events, in declaration order; a query names the answer it gives when nobody answers.
    Event<GameStates> OnStartGame;
    // Raised by the game controller's end check when no players are left; the controller also
    // listens to it, to log the loss and change its state.
    Event<GameStates> OnLevelFailed;
    Event<GameStates> OnLevelFinished;
    // The controller answers by going to Loading and asking for the next level, so play resumes
    // only once OnLevelLoaded arrives.
    Event<GameStates> OnRestartGame;
    Event<GameStates> OnRemoveObjects;
    // Asks for a check rather than announcing an end. The controller counts both sides and raises
    // OnLevelFinished or OnLevelFailed from inside this raise, so their handlers have run before
    // it returns.
    Event<GameStates> OnCheckIfGameEnded;
    // The controller ignores a state equal to the current one, so repeating a raise leaves the
    // last state as it was.
    Event<SetGameState> OnSetGameState;
    // In Loading the controller raises OnStartGame from its handler; in any other state the level
    // just waits.
    Event<LevelLoaded> OnLevelLoaded;
    // None is also the controller's initial value, so a caller can't tell a missing answer from a
    // state not yet set.
    Query<GetGameState, GameState::None> OnGetGameState;
    Query<GetGameState, GameState::None> OnGetLastGameState;
    // Null means nobody answered, which differs from a pointer to an empty list; test it before
    // use.
    Query<GetPlayerObjects, nullptr> OnGetPlayerObjects;
    Query<GetPlayerFromTransform, nullptr> OnGetPlayerFromTransform;
    Event<SpawnPlayers> OnSpawnPlayers;
    Event<RemovePlayer> OnRemovePlayer;
    Event<GenerateTileMap> OnGenerateTileMap;
    Event<RemoveObjectFromTile> OnRemoveObjectFromTile;
    // Zero also means that nobody is counting. The controller's end check takes zero players as a
    // loss, so whoever counts them must be subscribed before that check is raised.
    Query<GetObjectCount, 0> OnGetPlayerCount;
    Query<GetObjectCount, 0> OnGetEnemyCount;
    // Null when nobody is subscribed, so callers test the tile before using it.
    Query<GetTile, nullptr> OnGetTile;
    Query<GetTileFromWorldPosition, nullptr> OnGetTileFromWorldPosition;
    Event<MoveAllInDirection> OnMoveAllInDirection;
    Event<MovePlayer> OnMovePlayer;
    Event<MoveObjectToTile> OnMoveObjectToTile;
    Event<RemoveSoldierFromPlayer> OnRemoveSoldierFromPlayer;
    // Raised through RemoveSoldierFromEnemyEvent, whose name doesn't follow the event's.
    Event<RemoveEnemySoldier> OnRemoveEnemySoldier;
    Event<SpawnEnemy> OnSpawnEnemy;
    Event<RemoveEnemy> OnRemoveEnemy;
    Event<SpawnPowerUp> OnSpawnPowerUp;
    Event<PickUpPowerUp> OnPickUpPowerUp;
    // The shared pointer keeps the list alive after the raise for as long as the caller holds it.
    Query<GetPlayerTiles, nullptr> OnGetPlayerTiles;
    Event<JoinPlayers> OnJoinPlayers;
    Query<PlayerLevelData, -1> OnGetLastLevelFinished;
    // Here -1 marks a missing answer, since 0 is a real count. The controller's level number is
    // the total plus 1, so 0 wins give level 1 and -1 gives 0.
    Query<PlayerLevelData, -1> OnGetTotalLevelsFinished;
    Event<SetLastLevelFinished> OnSetLastLevelFinished;
    // Shares its signature with the event above but has its own subscribers, so raising one
    // doesn't call the other's handlers.
    Event<SetLastLevelFinished> OnSetTotalLevelsFinished;
    // Both arguments are ints, so swapping them still compiles: the last level comes first, the
    // total second.
    Event<SetProgress> OnSetProgress;
    // The controller raises this in its Start and again on a restart.
    Event<LoadNextLevel> OnLoadNextLevel;
    Event<UpdateCameraDistance> OnUpdateCameraDistance;
    Event<ShakeCamera> OnShakeCamera;
    Event<ResetPlayerData> OnResetPlayerData;
    Event<ForceLoadLevel> OnForceLoadLevel;
    Event<StartBattle> OnStartBattle;
    // The signature takes no arguments, so no time scale travels with the raise.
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
    // Query methods pass no fallback, because the query's own Ask adds its default.
    GameState GetGameStateEvent() const { return OnGetGameState.Ask(); }
    GameState GetLastGameStateEvent() const { return OnGetLastGameState.Ask(); }
    std::vector<engine::Handle<PlayerObject>>* GetPlayerObjectsEvent() const { return OnGetPlayerObjects.Ask(); }
    PlayerObject* GetPlayerFromTransformEvent(engine::Transform* trans) const {
        return OnGetPlayerFromTransform.Ask(trans);
    }
    void SpawnPlayersEvent() { OnSpawnPlayers.Raise(); }
    void RemovePlayerEvent(PlayerObject* obj) { OnRemovePlayer.Raise(obj); }
    void GenerateTileMapEvent(TilemapBase* data) { OnGenerateTileMap.Raise(data); }
    void RemoveObjectFromTileEvent(TileBase* tile, bool forceDestroy) {
        OnRemoveObjectFromTile.Raise(tile, forceDestroy);
    }
    std::int32_t GetPlayerCountEvent() const { return OnGetPlayerCount.Ask(); }
    std::int32_t GetEnemyCountEvent() const { return OnGetEnemyCount.Ask(); }
    // The argument count picks the overload: Ask(2, 3) uses the query's null default, while a
    // third argument would be taken as the fallback.
    TileBase* GetTileEvent(int x, int y) const { return OnGetTile.Ask(x, y); }
    TileBase* GetTileFromWorldPositionEvent(engine::Vec3 pos) const { return OnGetTileFromWorldPosition.Ask(pos); }
    void MoveAllInDirectionEvent(engine::Vec2 dir) { OnMoveAllInDirection.Raise(dir); }
    // The direction comes before the object, as in the MovePlayer signature.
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
    std::shared_ptr<std::vector<TileData>> GetPlayerTilesEvent() const { return OnGetPlayerTiles.Ask(); }
    void JoinPlayersEvent(PlayerObject* objOne, PlayerObject* objTwo) { OnJoinPlayers.Raise(objOne, objTwo); }
    std::int32_t GetLastLevelFinishedEvent() const { return OnGetLastLevelFinished.Ask(); }
    std::int32_t GetTotalLevelsFinishedEvent() const { return OnGetTotalLevelsFinished.Ask(); }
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
