#pragma once

#include <memory>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Drawable.h"

namespace engine {

// Anything drawn in the 3D view with a material. It draws while it is enabled and its object is
// active in the hierarchy.
class Renderer : public Drawable {
public:
    using Drawable::Drawable;
    Material material;
    // Drawing order: higher draws later, among transparent renderers at the same depth and among
    // opaque ones (what is hidden behind things drawn already costs little to draw).
    int sortingOrder = 0;
};

// A solid shape or mesh, lit and flat-shaded, sized by its object's scale.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(DrawKind::Mesh) {}
    MeshShape shape = MeshShape::Box;
    // Drawn instead of `shape` when set.
    std::shared_ptr<const Mesh> mesh;
    bool castShadows = true;
};

// The flat shapes a SpriteRenderer draws, with soft anti-aliased edges.
enum class SpriteShape {
    Circle,
    SoftCircle,  // a round glow fading to its edge: blob shadows, halos
    Ring,        // `lineWidth` thick
    Square,
    RoundedSquare,         // corners of `cornerRadius`
    RoundedSquareOutline,  // its outline, `lineWidth` thick
    Chevron,               // a "^" pointing toward +Y of the sprite (+Z when lying flat)
    Star,
    Cross,
};

// A flat shape of `size` on its object's local XZ plane facing up, or turned to face the camera.
// The sprite's colour is its material's colour.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() : Renderer(DrawKind::Sprite) {}
    SpriteShape sprite = SpriteShape::Circle;
    Vec2 size{1, 1};
    // Fractions of the sprite's shorter side.
    float lineWidth = 0.12f;
    float cornerRadius = 0.2f;
    bool faceCamera = false;
};

}  // namespace engine
