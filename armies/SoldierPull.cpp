#include "armies/SoldierPull.h"

#include <algorithm>
#include <cmath>

namespace Quillmarch {

namespace {
constexpr float kStopDistance = 0.1f;
constexpr float kSpringDistance = 0.5f;
constexpr float kJumpLength = 1.2f;
// A soldier's share of its crowd's disc: about one and a half times a body's area (radius 0.09), loosely packed.
constexpr float kSpacing = 0.11f;

engine::Vec3 Flat(engine::Vec3 dir, float scale) { return {dir.x * scale, 0, dir.z * scale}; }

// A soldier within its place stops at the centre and is otherwise left alone: held still where it
// stands, a loosely packed crowd could not close up and would stay pressed against its edge.
SoldierPull::Kind Inside(engine::Vec3 offset) {
    return offset.Magnitude() <= kStopDistance ? SoldierPull::Kind::Stop : SoldierPull::Kind::Rest;
}
}  // namespace

float CrowdPlace(int soldiers) {
    return soldiers <= 1 ? kStopDistance : kSpacing * std::sqrt(static_cast<float>(soldiers));
}

// Distances are measured from the edge of the soldier's place, as if it were the 0.1 a lone
// soldier stops within: a crowd of one is pulled as it always was.
SoldierPull PlayerPull(engine::Vec3 soldier, engine::Vec3 center, engine::Vec3 lastCenter,
                       const SoldierSettings& settings, float place) {
    const engine::Vec3 offset = center - soldier;
    const float past = offset.Magnitude() - std::max(place, kStopDistance) + kStopDistance;
    const engine::Vec3 dir = offset.Normalized();
    if (past <= kStopDistance) return {Inside(offset), {}};
    if (past > settings.maxDistanceFromCenter) return {SoldierPull::Kind::Jump, dir * kJumpLength};
    const float moved = engine::Vec3::Distance(lastCenter, center);
    const float k = past <= kSpringDistance ? 2 * past : 2 * moved + 1;
    // Pressed against its resting crowd while the centre stands, a soldier may doze off.
    const bool wakes = moved > 0 || past > kSpringDistance;
    return {SoldierPull::Kind::Force, Flat(dir, settings.attractionForce * k), wakes};
}

SoldierPull EnemyPull(engine::Vec3 soldier, engine::Vec3 center, const SoldierSettings& settings, float place) {
    const engine::Vec3 offset = center - soldier;
    const float past = offset.Magnitude() - std::max(place, kStopDistance) + kStopDistance;
    if (past <= kStopDistance) return {Inside(offset), {}};
    const float c = std::clamp(past, 0.0f, 1.0f);
    // An enemy's centre never moves: its crowd may rest even while its edge presses inward.
    return {SoldierPull::Kind::Force, Flat(offset.Normalized(), c * settings.attractionForce), false};
}

}  // namespace Quillmarch
