#pragma once

#include <memory>

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

enum class BlendMode {
    Opaque,       // drawn first, with depth; a colour alpha below 1 still blends
    Transparent,  // blended by alpha, back to front, after the opaque
    Additive,     // adds its colour: glows, flashes, sparks
};

// How a renderer's surface looks. Every renderer holds its own material, so changing one (a
// colour tween, a scrolling offset) changes only that renderer.
struct Material {
    Color color = Color::White();
    // 0: lit by the scene's lights; 1: shows its own colour whatever the light.
    float emission = 0.0f;
    std::shared_ptr<const Texture> mainTexture;
    // Texture coordinates are uv × scale + offset, with repeat.
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    BlendMode blend = BlendMode::Opaque;

    bool IsTransparent() const { return blend != BlendMode::Opaque || color.a < 0.999f; }
};

}  // namespace engine
