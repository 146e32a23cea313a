/*
 * Builds tweens for a transform's position, rotation and scale by handing the engine a getter, a
 * setter, an end value and a duration. The lambdas hold the transform by reference, and its game
 * object is passed as the target, which is how the engine notices that the object is gone.
 * Rotations add an end rule that works out the end value from the start value. Jumps, shakes and
 * punches reuse the plain move and scale tweens but replace the blend, so their path is a function
 * of eased progress.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Random.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TweenEngine& EngineOf(Transform& t) { return t.gameObject().scene().tweens(); }

// Answers a reference into `v`, so callers copy the vector to a local, change that and write it
// back.
float& Coordinate(Vec3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

// The result may lie outside 0 to 360 on purpose: from 350 to 10 it answers 370, so plain
// interpolation turns 20 degrees forward instead of 340 back.
Vec3 ShortestTurn(Vec3 from, Vec3 to) {
    return {from.x + DeltaAngle(from.x, to.x), from.y + DeltaAngle(from.y, to.y), from.z + DeltaAngle(from.z, to.z)};
}

// Uniform over the sphere: equal slices of z cover equal areas, so an even z and an even angle
// about that axis do not crowd the poles.
Vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2 * kPi);
    // Rounding could push 1 - z * z just below zero near the poles, and the square root would then
    // be NaN.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Roughly back the way it came, turned aside by up to `randomness` degrees.
Vec3 NextShakeDirection(Vec3 previous, float randomness, Random& random) {
    const Vec3 back = -previous;
    // The axis is perpendicular to `back`, so the angle drawn below is exactly how far the new
    // direction leans away from it, and the length is kept.
    const Vec3 axis = Vec3::Cross(back, RandomDirection(random)).Normalized();
    // A random direction parallel to `back` gives a zero cross product and no axis to turn about.
    if (axis.SqrMagnitude() < 0.5f) return back;
    return Quat::AngleAxis(random.Range(0.0f, randomness), axis) * back;
}

}  // namespace

ValueTween<Vec3>& MoveTo(Transform& t, Vec3 worldPosition, float duration) {
    return EngineOf(t).To(
        t.gameObject(), [&t] { return t.position(); }, [&t](Vec3 p) { t.setPosition(p); }, worldPosition, duration);
}

ValueTween<Vec3>& LocalMoveTo(Transform& t, Vec3 localPosition, float duration) {
    return EngineOf(t).To(
        t.gameObject(), [&t] { return t.localPosition(); }, [&t](Vec3 p) { t.setLocalPosition(p); }, localPosition,
        duration);
}

ValueTween<float>& MoveAxisTo(Transform& t, Axis axis, float worldValue, float duration) {
    return EngineOf(t).To(
        t.gameObject(),
        [&t, axis] {
            Vec3 p = t.position();
            return Coordinate(p, axis);
        },
        [&t, axis](float value) {
            // The position is read again at each write, so what other tweens did to the other two
            // coordinates since the last step survives.
            Vec3 p = t.position();
            Coordinate(p, axis) = value;
            t.setPosition(p);
        },
        worldValue, duration);
}

ValueTween<float>& LocalMoveAxisTo(Transform& t, Axis axis, float localValue, float duration) {
    return EngineOf(t).To(
        t.gameObject(),
        [&t, axis] {
            Vec3 p = t.localPosition();
            return Coordinate(p, axis);
        },
        [&t, axis](float value) {
            Vec3 p = t.localPosition();
            Coordinate(p, axis) = value;
            t.setLocalPosition(p);
        },
        localValue, duration);
}

ValueTween<Vec3>& RotateTo(Transform& t, Vec3 worldEulerAngles, float duration) {
    return EngineOf(t)
        .To(
            t.gameObject(), [&t] { return t.eulerAngles(); }, [&t](Vec3 e) { t.setEulerAngles(e); }, worldEulerAngles,
            duration)
        .SetEndRule(ShortestTurn);
}

ValueTween<Vec3>& LocalRotateTo(Transform& t, Vec3 localEulerAngles, float duration) {
    return EngineOf(t)
        .To(
            t.gameObject(), [&t] { return t.localEulerAngles(); }, [&t](Vec3 e) { t.setLocalEulerAngles(e); },
            localEulerAngles, duration)
        .SetEndRule(ShortestTurn);
}

// The zero vector passed as the end value is a placeholder: the end rule ignores its second
// argument and computes the angles from the transform's position when it runs.
ValueTween<Vec3>& LookAtFlat(Transform& t, Vec3 worldPoint, float duration) {
    return EngineOf(t)
        .To(
            t.gameObject(), [&t] { return t.eulerAngles(); }, [&t](Vec3 e) { t.setEulerAngles(e); }, Vec3{}, duration)
        .SetEndRule([&t, worldPoint](const Vec3& start, const Vec3&) {
            const Vec3 d = worldPoint - t.position();
            // With the point straight above, below or at the transform there is no heading to
            // face, so the tween ends where it began.
            if (d.x * d.x + d.z * d.z < 1e-10f) return start;
            // Yaw is measured from +z toward +x, hence x before z: an offset of (1, 0, 0) gives 90
            // degrees.
            const float yaw = std::atan2(d.x, d.z) * 180.0f / kPi;
            return Vec3{start.x, start.y + DeltaAngle(start.y, yaw), start.z};
        });
}

ValueTween<Vec3>& ScaleTo(Transform& t, Vec3 localScale, float duration) {
    return EngineOf(t).To(
        t.gameObject(), [&t] { return t.localScale(); }, [&t](Vec3 s) { t.setLocalScale(s); }, localScale, duration);
}

ValueTween<Vec3>& ScaleTo(Transform& t, float uniformScale, float duration) {
    return ScaleTo(t, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

ValueTween<Vec3>& LocalJump(Transform& t, Vec3 localEnd, float jumpPower, int jumps, float duration) {
    const float hops = static_cast<float>(std::max(1, jumps));
    return LocalMoveTo(t, localEnd, duration).SetBlend([jumpPower, hops](const Vec3& from, const Vec3& to, float e) {
        Vec3 p = Interpolate(from, to, e);
        // A curve that overshoots takes `e` outside this range; without the test it would begin an
        // extra hop past either end.
        if (e > 0 && e < 1) {
            const float f = e * hops - std::floor(e * hops);
            // `f` is the fraction of the current hop, and 4f(1 - f) is a parabola from 0 up to 1
            // and back. With 2 jumps, e = 0.25 gives f = 0.5, the full `jumpPower`.
            p.y += jumpPower * 4 * f * (1 - f);
        }
        return p;
    });
}

ValueTween<Vec3>& ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                bool fadeOut, Random* random) {
    Random& rng = random ? *random : t.gameObject().scene().context().random;
    // The fraction is cut off: a vibrato of 10 over 0.55 s gives 5 moves. At least 2 are needed to
    // leave one offset between the two resting ends.
    const int moves = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // Offsets from the start: at rest at both ends, a move of its own in between.
    auto offsets = std::make_shared<std::vector<Vec3>>(moves + 1, Vec3{});
    // All directions are drawn here, when the tween is made, so the generator is not needed during
    // play and the order of these calls decides which numbers a shake gets.
    Vec3 direction = RandomDirection(rng);
    for (int i = 1; i < moves; ++i) {
        if (i > 1) direction = NextShakeDirection(direction, randomness, rng);
        const float size = fadeOut ? strength * static_cast<float>(moves - i) / static_cast<float>(moves) : strength;
        (*offsets)[i] = direction * size;
    }
    return LocalMoveTo(t, Vec3{}, duration).SetBlend([offsets, moves](const Vec3& from, const Vec3&, float e) {
        const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(moves);
        // At e = 1, `x` equals `moves`; the cap keeps i + 1 on the last entry, and the blend
        // factor of 1 then lands on its zero offset.
        const int i = std::min(static_cast<int>(x), moves - 1);
        return from + Vec3::Lerp((*offsets)[i], (*offsets)[i + 1], x - static_cast<float>(i));
    });
}

ValueTween<Vec3>& PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return ScaleTo(t, Vec3{}, duration).SetBlend([punch, swings, back](const Vec3& from, const Vec3&, float e) {
        if (e <= 0 || e >= 1) return from;
        // A sine of `swings` half waves that fades linearly. With 2 swings, e = 0.25 gives 0.75 of
        // the punch and e = 0.75 gives -0.25, which `back` then scales; an elasticity of 0 removes
        // the dip below the start altogether.
        float w = std::sin(e * swings * kPi) * (1 - e);
        if (w < 0) w *= back;
        return from + punch * w;
    });
}

}  // namespace engine
