/*
 * Slides armies across the board. A direction from the bus is resolved to the furthest reachable
 * tile, and a MoveTo routine per army then advances its centre frame by frame, casting rays ahead
 * to merge with another army, start a battle or pick up a power-up. _movingPlayers holds the
 * armies under way and decides whether the game state is Moving or Playing, so a move that ends
 * must take its entry out before CheckIfPlayersAreMoving runs. Swipes are accepted in Playing
 * alone, but OnMovePlayer skips that test, which lets an army be launched while others still
 * slide.
 */
#include "player/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "armies/EnemyObject.h"
#include "armies/PlayerObject.h"
#include "armies/PlayerSoldier.h"
#include "armies/PowerUpObject.h"
#include "engine/Context.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "rules/SlideRule.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

namespace {

constexpr int kArrivalVibrationMs = 50;

bool StopsOnIt(const TileBase* tile) { return tile && rules::KindOf(tile->Kind()).stop == rules::SlideStop::StopOn; }

}  // namespace

void PlayerMovement::Start() {
    eventManager.Take(*this);
    SubscribeToEvents();
}

void PlayerMovement::OnDestroy() { eventManager.EndSubscriptions(); }

void PlayerMovement::SubscribeToEvents() {
    eventManager.On(&EventManager::OnMoveAllInDirection, this, &PlayerMovement::MoveAllInDirection);
    eventManager.On(&EventManager::OnMovePlayer, this, &PlayerMovement::MovePlayer);
    eventManager.On(&EventManager::OnRestartGame, this, &PlayerMovement::RestartGame);
}

const MovementSettings& PlayerMovement::Settings() const {
    // Static because the result is returned by reference, and a Slide keeps that reference for its
    // whole move.
    static const MovementSettings defaults;
    return settings ? *settings : defaults;
}

void PlayerMovement::MoveAllInDirection(engine::Vec2 dir) {
    // Asked once, ahead of the loop: the first army to start makes MovePlayer request the state
    // Moving, and a test inside the loop could then hold back the rest.
    if (eventManager.Ask(&EventManager::OnGetGameState) != GameState::Playing) return;
    std::vector<engine::Handle<PlayerObject>>* players = eventManager.Ask(&EventManager::OnGetPlayerObjects);
    if (!players) return;
    // The list is live: an army that merges in its first step leaves it, and the one after it
    // moves into its place and is not moved by this swipe.
    for (std::size_t i = 0; i < players->size(); ++i) MovePlayer(dir, (*players)[i].Get());
}

void PlayerMovement::MovePlayer(engine::Vec2 dir, PlayerObject* playerObject) {
    // Refusing an army already under way keeps two routines from pushing the same centre.
    if (!playerObject || playerObject->State() == PlayerStates::Moving) return;
    TileBase* current = playerObject->Tile();
    TileBase* target = GetFurthestTile(current, dir);
    if (target && target != current) {
        // Listed before the routine starts, since a merge in its first step already looks for the
        // entry to remove; added afterwards, it would stay behind and hold the game in Moving.
        _movingPlayers.emplace_back(playerObject);
        StartRoutine(MoveTo(playerObject, target, dir));
    }
    CheckIfPlayersAreMoving();
}

TileBase* PlayerMovement::GetFurthestTile(TileBase* currentTile, engine::Vec2 dir) {
    // A zero direction would make the walk ask for the same tile again and again. The caller takes
    // an unchanged tile to mean that there is no move.
    if (!currentTile || dir.SqrMagnitude() == 0.0f) return currentTile;
    // The 2D y becomes world z: from a tile at (2, 0, 3), direction (0, 1) asks for the tile at
    // (2, 0, 4).
    const engine::Vec3 step{dir.x, 0.0f, dir.y};
    // The grid is walked by world position: neighbouring tiles stand exactly one step apart.
    const auto next = [&](TileBase* at) -> std::optional<TileBase*> {
        TileBase* ahead = eventManager.Ask(&EventManager::OnGetTileFromWorldPosition, at->WorldPosition() + step);
        if (!ahead) return std::nullopt;
        return ahead;
    };
    return rules::FurthestPlace(currentTile, next, [](const TileBase* tile) { return tile->Kind(); });
}

// Returns the transform of the first collider met from half a unit above the army's centre, or
// null. `isForPlayers` picks both the layer mask and the reach.
engine::Transform* PlayerMovement::CastRay(PlayerObject* playerObj, engine::Vec2 dir, TileBase* nextTile,
                                           bool isForPlayers) {
    if (!playerObj || !playerObj->PlayerCenter()) return nullptr;
    const engine::Vec3 p = playerObj->PlayerCenter()->position();
    const engine::Vec3 origin{p.x, p.y + 0.5f, p.z};
    const float length = GetRayLength(origin, nextTile, isForPlayers);
    const engine::LayerMask mask = isForPlayers ? Settings().playerRayMask : Settings().objectRayMask;
    const auto hit = scene().physics().Raycast(origin, {dir.x, 0.0f, dir.y}, length, mask);
    return hit ? &hit->transform() : nullptr;
}

PlayerObject* PlayerMovement::CheckForPlayers(PlayerObject* playerObj, engine::Vec2 dir, TileBase* nextTile) {
    engine::Transform* hit = CastRay(playerObj, dir, nextTile, true);
    if (!hit) return nullptr;
    // The collider sits on a direct child of an army's root object.
    PlayerObject* other = eventManager.Ask(&EventManager::OnGetPlayerFromTransform, hit->parent());
    // The army's own collider counts as nothing ahead.
    return other != playerObj ? other : nullptr;
}

TileObjectBase* PlayerMovement::CheckForObjects(PlayerObject* playerObj, engine::Vec2 dir, TileBase* nextTile) {
    engine::Transform* hit = CastRay(playerObj, dir, nextTile, false);
    if (!hit) return nullptr;
    // Enemies and power-ups stand exactly on their tiles' positions.
    TileBase* tile = eventManager.Ask(&EventManager::OnGetTileFromWorldPosition, hit->position());
    if (!tile) return nullptr;
    // The answer is what the tile holds, not the object that was hit, so a collider over an
    // emptied tile reads as nothing ahead.
    TileObjectBase* occupant = tile->TileObject();
    return occupant == static_cast<TileObjectBase*>(playerObj) ? nullptr : occupant;
}

// `startPosition` is where the centre is now, not where the move began. With the target at (3, 0,
// 0) and direction (1, 0, 0), a centre at (3.2, 0, 0) sees the target at (-1, 0, 0), which no
// longer matches, so the move ends.
bool PlayerMovement::CheckIfContinueMovement(PlayerObject* playerObj, engine::Vec3 startPosition,
                                             engine::Vec3 endPosition, engine::Vec3 moveDir) {
    if (engine::Vec3::Distance(startPosition, endPosition) <= Settings().minToTileDistance) return false;
    // Also ends the move of an army that overshot its target within one frame.
    if (!((endPosition - startPosition).Normalized() == moveDir)) return false;
    if (!playerObj || playerObj->State() == PlayerStates::Idle || playerObj->State() == PlayerStates::Dead)
        return false;
    return playerObj->GetSoldierCount() > 0;
}

float PlayerMovement::GetRayLength(engine::Vec3 playerPosition, TileBase* nextTile, bool isForPlayers) {
    const float base = isForPlayers ? Settings().playersRayDistance : Settings().defaultRayDistance;
    // When the army will stop on `nextTile`, the ray is cut at that tile so that it does not react
    // to things beyond it. With a reach of 1 and the tile 0.4 away, the ray is 0.4 long. Height is
    // left out because the ray runs level.
    if (!StopsOnIt(nextTile)) return base;
    const engine::Vec3 target = nextTile->WorldPosition();
    const float dx = target.x - playerPosition.x;
    const float dz = target.z - playerPosition.z;
    return std::clamp(std::sqrt(dx * dx + dz * dz), 0.0f, base);
}

void PlayerMovement::CheckIfPlayersAreMoving() {
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    // Other states are left alone, so a slide that ends late cannot put the game back into
    // Playing.
    if (state != GameState::Playing && state != GameState::Moving) return;
    eventManager.Raise(&EventManager::OnSetGameState, _movingPlayers.empty() ? GameState::Playing : GameState::Moving);
}

void PlayerMovement::RestartGame() {
    // Stopped routines do not reach EndMove, so their entries have to be cleared here as well.
    StopAllRoutines();
    _movingPlayers = {};
}

void PlayerMovement::RemoveMovingPlayer(const PlayerObject* army) {
    // A destroyed army's entry reads as empty, which is what `army` is then.
    const auto it = std::find_if(_movingPlayers.begin(), _movingPlayers.end(),
                                 [army](const engine::Handle<PlayerObject>& h) { return h.Get() == army; });
    if (it != _movingPlayers.end()) _movingPlayers.erase(it);
}

// The speed of one move, and the enemy army or power-up it last ran into.
struct PlayerMovement::Slide {
    explicit Slide(const MovementSettings& s) : settings(s), speedGoal(s.defaultMovementSpeed) {}
    const MovementSettings& settings;
    float speedGoal;
    float speed = 0.0f;
    engine::Handle<TileObjectBase> hitObject;
};

// Takes handles because the army, its centre and the tile may be destroyed while the routine waits
// between frames.
engine::Routine PlayerMovement::MoveTo(engine::Handle<PlayerObject> army, engine::Handle<TileBase> nextTile,
                                       engine::Vec2 dir) {
    Slide slide(Settings());
    engine::Handle<engine::GameObject> playerCenter;
    if (PlayerObject* p = army.Get(); p && p->PlayerCenter()) playerCenter = &p->PlayerCenter()->gameObject();
    const engine::Vec3 movementDir3{dir.x, 0.0f, dir.y};
    const engine::Vec3 endPosition = nextTile ? nextTile->WorldPosition() : engine::Vec3{};
    if (PlayerObject* p = army.Get()) BeginMove(*p, movementDir3);

    for (;;) {
        PlayerObject* p = army.Get();
        engine::GameObject* center = playerCenter.Get();
        TileBase* target = nextTile.Get();
        if (!p || !center || !target ||
            !CheckIfContinueMovement(p, center->transform().position(), endPosition, movementDir3)) {
            break;
        }
        // Leaves without EndMove: the merge has already done the bookkeeping, and the army must
        // not be placed on the target tile.
        if (MergeIntoArmyAhead(*p, dir, *target)) co_return;
        MeetObjectAhead(*p, dir, *target, slide);
        // The raises above may have removed the army or its centre.
        p = army.Get();
        center = playerCenter.Get();
        if (!p || !center) break;
        SlideOneFrame(center->transform(), movementDir3, slide);
        co_await engine::WaitFrame{};
    }
    EndMove(army.Get(), playerCenter.Get(), nextTile.Get(), endPosition);
}

void PlayerMovement::BeginMove(PlayerObject& army, engine::Vec3 direction) {
    // Must come before the first pass of the loop, as CheckIfContinueMovement ends the move of an
    // Idle army.
    army.SetState(PlayerStates::Moving);
    if (engine::Transform* soldiers = army.SoldiersParent()) {
        for (engine::Transform* child : soldiers->children()) {
            if (auto* soldier = child->gameObject().GetComponent<PlayerSoldier>()) soldier->RotateTo(direction);
        }
    }
}

bool PlayerMovement::MergeIntoArmyAhead(PlayerObject& army, engine::Vec2 dir, TileBase& target) {
    PlayerObject* other = CheckForPlayers(&army, dir, &target);
    if (!other) return false;
    // Both steps come before the raise, because the join may destroy the army and its entry could
    // then no longer be matched by pointer.
    RemoveMovingPlayer(&army);
    CheckIfPlayersAreMoving();
    eventManager.Raise(&EventManager::OnJoinPlayers, other, &army);
    return true;
}

void PlayerMovement::MeetObjectAhead(PlayerObject& army, engine::Vec2 dir, TileBase& target, Slide& slide) {
    TileObjectBase* obj = CheckForObjects(&army, dir, &target);
    if (engine::IsExactly<EnemyObject>(obj)) {
        // Set in each frame the enemy is ahead, whereas hitObject lets the battle be raised once.
        // When the way is clear again, the last branch restores the goal and the slide picks up
        // speed from zero. A power-up leaves the goal unchanged, so the army runs on through it.
        slide.speedGoal = 0.0f;
        if (obj != slide.hitObject.Get()) {
            slide.hitObject = obj;
            eventManager.Raise(&EventManager::OnStartBattle, &army, static_cast<EnemyObject*>(obj));
        }
    } else if (engine::IsExactly<PowerUpObject>(obj)) {
        if (obj != slide.hitObject.Get()) {
            slide.hitObject = obj;
            eventManager.Raise(&EventManager::OnPickUpPowerUp, static_cast<PowerUpObject*>(obj), &army);
        }
    } else if (!obj) {
        slide.hitObject = {};
        slide.speedGoal = slide.settings.defaultMovementSpeed;
    }
}

void PlayerMovement::SlideOneFrame(engine::Transform& center, engine::Vec3 direction, Slide& slide) {
    const float dt = context().clock.deltaTime();
    // Speeding up is gradual, but a lowered goal applies at once, so an enemy halts the army in
    // the same frame. With a goal of 5, an acceleration of 20 and frames of 0.1 s, the speed runs
    // 2, 4, 6 and then settles at 5.
    if (slide.speed < slide.speedGoal) {
        slide.speed += slide.settings.accelerationSpeed * dt;
    } else {
        slide.speed = slide.speedGoal;
    }
    center.setPosition(center.position() + direction * (dt * slide.speed));
}

void PlayerMovement::EndMove(PlayerObject* army, engine::GameObject* center, TileBase* target,
                             engine::Vec3 endPosition) {
    // An army that is gone or has no soldiers left does not arrive: no Idle state, no tile event,
    // no vibration.
    if (!army || !center || !target || army->GetSoldierCount() == 0) {
        RemoveMovingPlayer(army);
    } else {
        // The loop stops a little short of the target or just past it, so the centre is set
        // exactly onto the tile.
        center->transform().setPosition(endPosition);
        // The entry and the Moving state must be cleared before the raise. MovePlayer would refuse
        // a relaunch while the army is still Moving, and a later removal would delete the new
        // move's entry.
        RemoveMovingPlayer(army);
        army->SetState(PlayerStates::Idle);
        // A booster here launches the army again inside this raise.
        eventManager.Raise(&EventManager::OnMoveObjectToTile, army, target);
        context().vibration.Vibrate(kArrivalVibrationMs);
    }
    CheckIfPlayersAreMoving();
}

}  // namespace Quillmarch
