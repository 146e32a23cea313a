#pragma once

#include <cstddef>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/MeshDrawer.h"

namespace engine {

class Camera;
class ParticleRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextLabel3D;

// What one frame draws, gathered from the scene before any drawing starts.
struct SceneFrame {
    struct MeshItem {
        MeshDrawer::Key key;
        const Material* material;
        Mat4 model;
        bool castShadows;
        bool mirrored;
        int order;
        bool still;  // its object is static
    };
    // One entry of the transparent pass, which draws back to front within a sorting order.
    struct Transparent {
        enum class Kind { Mesh, Sprite, Particles, Halo } kind;
        std::size_t index;  // into the list of its kind
        float depth;
        int order;
    };
    struct SpriteItem {
        const SpriteRenderer* sprite;
        Mat4 model;
    };
    struct ParticleItem {
        const ParticleSystem* system;
        const ParticleRenderer* look;
    };
    struct LabelItem {
        const TextLabel3D* label;
        Mat4 model;
        float depth;
    };
    struct HaloItem {
        Vec3 position;
        float size;
        Color color;
    };

    const Camera* camera = nullptr;
    Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
    Mat4 viewProjection;
    float focalPixels = 1;
    Lighting lighting;
    bool hasSun = false;
    bool sunShadows = false;
    float shadowStrength = 0;
    bool hasAmbient = false;
    std::vector<MeshItem> opaque;
    std::vector<MeshItem> transparentMeshes;
    std::vector<SpriteItem> sprites;
    std::vector<ParticleItem> particles;
    std::vector<HaloItem> halos;
    std::vector<Transparent> transparent;
    std::vector<LabelItem> labels;

    float Depth(Vec3 p) const { return Vec3::Dot(p - cameraPosition, cameraForward); }
};

// The matrix helpers and GL state the passes of a frame share.
namespace drawing {

inline Vec3 Column(const Mat4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }
Mat4 FromColumns(Vec3 x, Vec3 y, Vec3 z, Vec3 t);
MeshInstance InstanceOf(const Mat4& model, const Material& m);
// Blending of premultiplied colours, added for Additive.
void SetBlend(BlendMode blend);

}  // namespace drawing

}  // namespace engine
