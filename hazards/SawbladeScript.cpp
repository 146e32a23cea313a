/*
 * Drives two separate motions of a sawblade. Init stores the track, turns the travelling part and
 * starts an endless yoyo tween between the ends, while Update spins the blade part a little each
 * frame. The phase is the elapsed time of that tween, so reading it from one blade and setting it
 * on another carries the position over.
 */
#include "hazards/SawbladeScript.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

namespace {
constexpr float kNoComponent = 1e-6f;
}

float SawbladeScript::TrackYaw(engine::Vec3 wp1, engine::Vec3 wp2) {
    // Normalizing makes the threshold independent of the track's length. A track from (0, 0, 0) to
    // (0, 0, 4) has no x part and gives 90; one to (4, 0, 0) gives 0.
    const engine::Vec3 dir = (wp2 - wp1).Normalized();
    return std::fabs(dir.x) < kNoComponent ? 90.0f : 0.0f;
}

// A track of 4 units at speed 2 takes 2 seconds. A speed of zero gives infinity or NaN, which Move
// filters out.
float SawbladeScript::LegDuration(engine::Vec3 wp1, engine::Vec3 wp2, float speed) {
    return engine::Vec3::Distance(wp1, wp2) / speed;
}

void SawbladeScript::Init(engine::Vec3 wp1, engine::Vec3 wp2) {
    _waypoint1 = wp1;
    _waypoint2 = wp2;
    if (engine::GameObject* graphics = graphicsTransform.Get()) {
        engine::Transform& t = graphics->transform();
        t.setEulerAngles({0.0f, TrackYaw(wp1, wp2), t.eulerAngles().z});
    }
    Move();
}

void SawbladeScript::Move() {
    // Stopping the old sequence first keeps a second Init from leaving two tweens on the same
    // part.
    _moveSequence.Kill();
    _moveSequence.Reset();
    engine::GameObject* graphics = graphicsTransform.Get();
    if (!graphics) return;
    const float duration = LegDuration(_waypoint1, _waypoint2, movementSpeed);
    // A track of no length or a blade that cannot move would loop a leg of no time (or of
    // forever): the blade then simply waits at its start.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        graphics->transform().setPosition(_waypoint1);
        return;
    }
    engine::Sequence& sequence = scene().tweens().CreateSequence();
    sequence
        .Append(engine::MoveTo(graphics->transform(), _waypoint2, duration)
                    .From(_waypoint1)
                    .SetEase(engine::Ease::InOutQuad))
        .SetLoops(-1, engine::LoopType::Yoyo);
    _moveSequence = sequence;
}

float SawbladeScript::Phase() const {
    const engine::Tween* sequence = _moveSequence.Get();
    return sequence && sequence->IsActive() ? sequence->Elapsed() : 0.0f;
}

void SawbladeScript::SetPhase(float seconds) {
    if (engine::Tween* sequence = _moveSequence.Get(); sequence && sequence->IsActive()) {
        // Skip takes a step, not a moment: at 0.5 seconds, a wanted phase of 3 skips 2.5.
        sequence->Skip(seconds - sequence->Elapsed());
    }
}

void SawbladeScript::Update() {
    engine::GameObject* blade = bladeTransform.Get();
    if (!blade) return;
    engine::Transform& t = blade->transform();
    const float degrees = -rotationSpeed * context().clock.deltaTime();
    // Multiplying on the right turns the blade about its own axis, whatever its parent's heading.
    // At 360 degrees per second, a frame of 0.02 seconds turns it by 7.2 degrees.
    t.setLocalRotation(t.localRotation() * engine::Quat::AngleAxis(degrees, engine::Vec3::Forward()));
}

void SawbladeScript::OnDestroy() {
    _moveSequence.Kill();
    _moveSequence.Reset();
}

}  // namespace Quillmarch
