#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleRenderMode {
    Billboard,  // a round sprite facing the camera
    Stretched,  // drawn long along its velocity: tracers, sparks
};

// How the particle effect on the same object is drawn. Effects without one are drawn as soft
// round billboards blended by alpha.
class ParticleRenderer final : public Component {
public:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    SpriteShape sprite = SpriteShape::SoftCircle;
    BlendMode blend = BlendMode::Transparent;
    // Stretched particles: length = size + speed × lengthScale.
    float lengthScale = 0.05f;
    // Multiplies every particle's colour: one effect made to suit a brighter or darker place.
    Color tint = Color::White();
};

}  // namespace engine
