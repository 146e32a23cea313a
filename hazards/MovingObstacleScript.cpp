/*
 * Moves the graphics part between two ends by chaining one tween per leg: the completion of a leg
 * calls MoveToTile, which flips the target and starts the next. The ends come from Init or,
 * failing that, from the defaults in Start, and Resume re-enters the same chain partway through a
 * leg.
 */
#include "hazards/MovingObstacleScript.h"

#include "core/PartNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

void MovingObstacleScript::FindGraphics() { graphics = gameObject().FindChild(kGraphicsChild); }

void MovingObstacleScript::Start() {
    // Init before the first frame already chose the ends and started the first leg.
    if (_isActive) return;
    FindGraphics();
    _isActive = true;
    _firstPosition = DEFAULT_FIRST_POSITION;
    _secondPosition = DEFAULT_SECOND_POSITION;
    MoveToTile();
}

void MovingObstacleScript::Init(engine::Vec3 pos1, engine::Vec3 pos2) {
    if (!graphics) FindGraphics();
    _firstPosition = pos1;
    _secondPosition = pos2;
    _isActive = true;
    MoveToTile();
}

void MovingObstacleScript::MoveToTile() {
    if (!_isActive) return;
    // A target other than the first end turns to the first, so the flip needs no separate
    // direction flag.
    _targetPosition = _targetPosition == _firstPosition ? _secondPosition : _firstPosition;
    engine::GameObject* part = graphics.Get();
    if (!part) return;
    // An earlier tween on the part would pull against the new leg.
    scene().tweens().KillTarget(part->transform());
    _leg = engine::MoveTo(part->transform(), _targetPosition, LEG_DURATION)
               .SetEase(engine::Ease::InOutSine)
               .OnComplete([this] { MoveToTile(); });
}

float MovingObstacleScript::LegElapsed() const {
    const engine::Tween* leg = _leg.Get();
    return leg && leg->IsActive() ? leg->Elapsed() : 0.0f;
}

void MovingObstacleScript::Resume(engine::Vec3 target, float legElapsed) {
    if (!_isActive) return;
    // Each leg starts from the other end, and MoveToTile heads away from the end it stands at.
    const engine::Vec3 from = target == _firstPosition ? _secondPosition : _firstPosition;
    _targetPosition = from;
    if (engine::GameObject* part = graphics.Get()) part->transform().setPosition(from);
    MoveToTile();
    // With 0.4 seconds already gone, 0.6 of the one-second leg remain.
    if (engine::Tween* leg = _leg.Get()) leg->Skip(legElapsed);
}

void MovingObstacleScript::OnDestroy() {
    _isActive = false;
    // The completion callback holds this object's pointer, so the leg must not outlive it.
    _leg.Kill();
}

}  // namespace Quillmarch
