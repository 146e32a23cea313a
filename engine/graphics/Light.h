#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Drawable.h"

namespace engine {

enum class LightType {
    Directional,  // parallel light along the object's forward axis: the sun
    Point,        // light from the object's position, fading out at `range`
    Ambient,      // light from everywhere: `color` from above blending to `groundColor` from below
};

// A light of the scene. It shines while it is enabled and its object is active, so switching a
// light off is `setEnabled(false)`.
class Light final : public Drawable {
public:
    Light() : Drawable(DrawKind::Light) {}
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    // Point lights.
    float range = 2.0f;
    // Point lights: a glow of this diameter drawn at the light, so the bulb itself is seen to
    // shine; none when 0.
    float haloSize = 0.0f;
    // Ambient lights.
    Color groundColor{0.4f, 0.4f, 0.45f, 1};
    // Directional lights: the first one that casts shadows gives the scene its shadows.
    bool castShadows = false;
    float shadowStrength = 0.35f;
};

}  // namespace engine
