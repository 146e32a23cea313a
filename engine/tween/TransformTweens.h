#pragma once

#include "engine/math/Vec3.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Random;
class Transform;

// Tweens of a transform, played by its scene's TweenEngine. Their target is the transform's
// GameObject, so `scene.tweens().KillTarget(transform)` and destroying the object stop them.
// Chain options on the result:
//
//     engine::ScaleTo(model, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete([this] { Die(); });
//     engine::LocalMoveTo(pointer, to, 0.5f).SetEase(Ease::OutExpo).SetDelay(0.2f);

enum class Axis { X, Y, Z };

ValueTween<Vec3>& MoveTo(Transform& transform, Vec3 worldPosition, float duration);
ValueTween<Vec3>& LocalMoveTo(Transform& transform, Vec3 localPosition, float duration);
// One coordinate only; the others stay free for other tweens.
ValueTween<float>& MoveAxisTo(Transform& transform, Axis axis, float worldValue, float duration);
ValueTween<float>& LocalMoveAxisTo(Transform& transform, Axis axis, float localValue, float duration);

// To Euler angles in degrees, each angle the shortest way round (relative: by those angles).
ValueTween<Vec3>& RotateTo(Transform& transform, Vec3 worldEulerAngles, float duration);
ValueTween<Vec3>& LocalRotateTo(Transform& transform, Vec3 localEulerAngles, float duration);
// Turns about the vertical axis only until forward faces `worldPoint` on the ground plane; the
// direction is taken when the tween starts.
ValueTween<Vec3>& LookAtFlat(Transform& transform, Vec3 worldPoint, float duration);

ValueTween<Vec3>& ScaleTo(Transform& transform, Vec3 localScale, float duration);
ValueTween<Vec3>& ScaleTo(Transform& transform, float uniformScale, float duration);

// Hops `jumps` times of height `jumpPower` while moving to `localEnd`, landing on it.
ValueTween<Vec3>& LocalJump(Transform& transform, Vec3 localEnd, float jumpPower, int jumps, float duration);

// Shakes the local position about where it is at start and comes back to it: `vibrato` moves a
// second of `strength` length, each turning away from the last by up to `randomness` degrees,
// shrinking to nothing toward the end when `fadeOut`. Directions come from `random` (the
// scene's context random when null), so a seeded run shakes the same way.
ValueTween<Vec3>& ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true, Random* random = nullptr);

// Pushes the scale by `punch` and springs back to where it started, `vibrato` swings in all;
// `elasticity` in [0, 1] sets how far it swings past the start on the way back.
ValueTween<Vec3>& PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);

}  // namespace engine
