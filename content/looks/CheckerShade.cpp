/*
 * Shades floor tiles into a chequered pattern by scaling the colour of the renderers found under
 * the object, once at start, from its world position.
 */
#include "content/looks/CheckerShade.h"

#include <cmath>

#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch::content {

void CheckerShade::Start() {
    const engine::Vec3 p = transform().position();
    const long cell = std::lround(std::floor(p.x)) + std::lround(std::floor(p.z));
    // Odd negative sums give -1, so comparing with zero keeps the pattern unbroken across the
    // origin.
    if (cell % 2 == 0) return;
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::Color& c = renderer->material.color;
        c = {c.r * (1 - darken), c.g * (1 - darken), c.b * (1 - darken), c.a};
    }
}

}  // namespace Quillmarch::content
