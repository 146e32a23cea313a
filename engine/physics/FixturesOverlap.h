#pragma once

class b2Fixture;

namespace engine {

// Whether two fixtures' first shapes overlap where their bodies stand, as Box2D's b2TestOverlap
// answers. Two circles clearly apart or clearly overlapping are answered at once: a trigger's
// query meets every soldier near it, and the general test is most of its cost.
bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b);

}  // namespace engine
