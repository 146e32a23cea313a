#pragma once

#include <memory>
#include <vector>

#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/MovementSettings.h"

namespace Quillmarch {

class TileBase;
class TileObjectBase;

// Turns a swipe into motion: every army is sent as far as the tiles let it go in that direction
// and slides there, accelerating from rest. Rays ahead of a sliding army find another army
// (it merges into it), an enemy army (it halts and a battle starts) and a power-up (collected on
// the way). While any army slides the game is Moving and swipes are ignored.
class PlayerMovement final : public engine::Component {
public:
    BusLink eventManager;
    // Null: the defaults of MovementSettings, with masks that hit nothing.
    std::shared_ptr<const MovementSettings> settings;

    // Moves every army, in list order, while the game is Playing.
    void MoveAllInDirection(engine::Vec2 dir);
    void MovePlayer(engine::Vec2 dir, PlayerObject* playerObject);
    // Stops every move; the armies themselves go with the level.
    void RestartGame();

    // The walk: the furthest tile reachable from `currentTile` by tile kinds alone.
    TileBase* GetFurthestTile(TileBase* currentTile, engine::Vec2 dir);
    // The object ray: the enemy army or power-up (or anything else on a tile) ahead, or null.
    TileObjectBase* CheckForObjects(PlayerObject* playerObj, engine::Vec2 dir, TileBase* nextTile);
    // The army ray: another army ahead, or null.
    PlayerObject* CheckForPlayers(PlayerObject* playerObj, engine::Vec2 dir, TileBase* nextTile);
    bool CheckIfContinueMovement(PlayerObject* playerObj, engine::Vec3 startPosition, engine::Vec3 endPosition,
                                 engine::Vec3 moveDir);
    // Rays stop at the centre of a booster or sticky target.
    float GetRayLength(engine::Vec3 playerPosition, TileBase* nextTile, bool isForPlayers);
    // Moving while any army moves, else Playing; a decided level is left alone.
    void CheckIfPlayersAreMoving();

    // Armies whose move is running.
    const std::vector<engine::Handle<PlayerObject>>& MovingPlayers() const { return _movingPlayers; }

protected:
    // Takes the bus and subscribes: once before the first frame, after the other components woke.
    void Start() override;
    void OnDestroy() override;

private:
    struct Slide;
    // One army's move to `nextTile`, a frame at a time; the steps below are its parts.
    engine::Routine MoveTo(engine::Handle<PlayerObject> army, engine::Handle<TileBase> nextTile, engine::Vec2 dir);
    void BeginMove(PlayerObject& army, engine::Vec3 direction);
    // True when another army ahead took this one in: the move is over.
    bool MergeIntoArmyAhead(PlayerObject& army, engine::Vec2 dir, TileBase& target);
    // An enemy army ahead halts the army and starts a battle; a power-up ahead is picked up.
    void MeetObjectAhead(PlayerObject& army, engine::Vec2 dir, TileBase& target, Slide& slide);
    void SlideOneFrame(engine::Transform& center, engine::Vec3 direction, Slide& slide);
    void EndMove(PlayerObject* army, engine::GameObject* center, TileBase* target, engine::Vec3 endPosition);
    const MovementSettings& Settings() const;
    void RemoveMovingPlayer(const PlayerObject* army);
    // A ray from half a unit above the army's centre along `dir`: the transform of the first
    // collider hit, or null.
    engine::Transform* CastRay(PlayerObject* playerObj, engine::Vec2 dir, TileBase* nextTile, bool isForPlayers);

    std::vector<engine::Handle<PlayerObject>> _movingPlayers;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
