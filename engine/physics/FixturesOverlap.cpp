/*
 * Settles circle pairs by the distance between their centres and leaves other shapes, and circles
 * close to touching, to b2TestOverlap.
 */
#include "engine/physics/FixturesOverlap.h"

#include <box2d/box2d.h>

namespace engine {

bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b) {
    const b2Shape& sa = *a.GetShape();
    const b2Shape& sb = *b.GetShape();
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    if (sa.GetType() == b2Shape::e_circle && sb.GetType() == b2Shape::e_circle) {
        // Far wider than the general test's rounding, so that both always give the same answer.
        constexpr float kBand = 1e-3f;
        const b2Vec2 d =
            b2Mul(xb, static_cast<const b2CircleShape&>(sb).m_p) - b2Mul(xa, static_cast<const b2CircleShape&>(sa).m_p);
        const float reach = sa.m_radius + sb.m_radius;
        const float distanceSquared = b2Dot(d, d);
        // For two radii of 0.5, a distance above 1.001 is apart and one below 0.999 overlaps;
        // between them the general test decides.
        if (distanceSquared > (reach + kBand) * (reach + kBand)) return false;
        // Without the check on `reach`, a negative difference would turn positive when squared.
        if (reach > kBand && distanceSquared < (reach - kBand) * (reach - kBand)) return true;
    }
    return b2TestOverlap(&sa, 0, &sb, 0, xa, xb);
}

}  // namespace engine
