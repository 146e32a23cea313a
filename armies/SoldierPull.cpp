/*
 * Decides, from positions and settings alone, how a soldier is drawn to its centre; the caller
 * applies the result to the body.
 */
#include "armies/SoldierPull.h"

#include <algorithm>

namespace Quillmarch {

namespace {
constexpr float kStopDistance = 0.1f;
constexpr float kSpringDistance = 0.5f;
constexpr float kJumpLength = 1.2f;

// The height is dropped after normalizing, so a vertical offset weakens the push: direction (0.6,
// 0.8, 0) leaves 0.6 along x.
engine::Vec3 Flat(engine::Vec3 dir, float scale) { return {dir.x * scale, 0, dir.z * scale}; }
}  // namespace

SoldierPull PlayerPull(engine::Vec3 soldier, engine::Vec3 center, engine::Vec3 lastCenter,
                       const SoldierSettings& settings) {
    const engine::Vec3 offset = center - soldier;
    const float d = offset.Magnitude();
    const engine::Vec3 dir = offset.Normalized();
    if (d <= kStopDistance) return {SoldierPull::Kind::Stop, {}};
    if (d > settings.maxDistanceFromCenter) return {SoldierPull::Kind::Jump, dir * kJumpLength};
    // Near the centre the factor grows with distance, 0.8 at 0.4; farther out it follows the
    // centre's travel, 1.2 after a move of 0.1. With the centre at rest both give 1 at 0.5, so the
    // force does not jump there.
    const float k = d <= kSpringDistance ? 2 * d : 2 * engine::Vec3::Distance(lastCenter, center) + 1;
    return {SoldierPull::Kind::Force, Flat(dir, settings.attractionForce * k)};
}

SoldierPull EnemyPull(engine::Vec3 soldier, engine::Vec3 center, const SoldierSettings& settings) {
    const engine::Vec3 offset = center - soldier;
    const float d = offset.Magnitude();
    if (d <= kStopDistance) return {SoldierPull::Kind::Stop, {}};
    // The force fades near the centre: factor 0.4 at distance 0.4, and 1 from distance 1 outward.
    const float c = std::clamp(d, 0.0f, 1.0f);
    return {SoldierPull::Kind::Force, Flat(offset.Normalized(), c * settings.attractionForce)};
}

}  // namespace Quillmarch
