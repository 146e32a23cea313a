/*
 * Draws the frame's transparent things from back to front while joining neighbours into batches.
 * Draw sorts the entries and hands each to the Add method for its kind, which appends to a run of
 * meshes or to the shape batch. Starting on one sort flushes the other, so batching never changes
 * the sorted order. Pointers to frame items are held between calls, so the frame's lists must not
 * change during the pass.
 */
#include "engine/render/TransparentPass.h"

#include <algorithm>

#include "engine/graphics/ParticleRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shaders.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

using drawing::FromColumns;

// There is no default case, so a compiler that checks switches can point out a newly added shape;
// a value outside the enum is drawn as a plain rectangle.
int ShapeCode(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Circle:
            return shaders::kShapeEllipse;
        case SpriteShape::SoftCircle:
            return shaders::kShapeSoftCircle;
        case SpriteShape::Ring:
            return shaders::kShapeRing;
        case SpriteShape::Square:
            return shaders::kShapeRect;
        case SpriteShape::RoundedSquare:
            return shaders::kShapeRoundedRect;
        case SpriteShape::RoundedSquareOutline:
            return shaders::kShapeRoundedOutline;
        case SpriteShape::Chevron:
            return shaders::kShapeChevron;
        case SpriteShape::Star:
            return shaders::kShapeStar;
        case SpriteShape::Cross:
            return shaders::kShapeCross;
    }
    return shaders::kShapeRect;
}

// Everything in this pass is blended, so any mode other than additive counts as transparent.
// Comparing this result instead of the raw mode lets such materials share a batch.
BlendMode DrawnBlend(const Material& m) {
    return m.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
}

}  // namespace

void TransparentPass::Draw() {
    // Lower orders come first and, within one order, greater depths. Depths 3 and 8 in order 0 and
    // 9 in order 1 are drawn as 8, 3, 9. The stable sort keeps ties in their listed order, so they
    // do not swap places between frames listed alike.
    std::stable_sort(_frame.transparent.begin(), _frame.transparent.end(), [](const auto& a, const auto& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: opaque things still hide transparent ones, while
    // transparent ones do not cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const auto& entry : _frame.transparent) {
        switch (entry.kind) {
            case SceneFrame::Transparent::Kind::Mesh:
                AddMesh(_frame.transparentMeshes[entry.index]);
                break;
            case SceneFrame::Transparent::Kind::Sprite:
                AddSprite(_frame.sprites[entry.index]);
                break;
            case SceneFrame::Transparent::Kind::Particles:
                AddParticles(_frame.particles[entry.index]);
                break;
            case SceneFrame::Transparent::Kind::Halo:
                AddHalo(_frame.halos[entry.index]);
                break;
        }
    }
    // The last run is still pending when the loop ends and must be drawn before depth writes
    // return.
    FlushMeshes();
    FlushShapes();
    glDepthMask(GL_TRUE);
}

// A null `_runItem` means no run is open. The item stands for the whole run, since AddMesh admits
// only meshes that agree on all the state set here.
void TransparentPass::FlushMeshes() {
    if (!_runItem) return;
    drawing::SetBlend(DrawnBlend(*_runItem->material));
    glEnable(GL_CULL_FACE);
    // A mirrored model reverses the winding of its triangles, so the front face is swapped to keep
    // culling the back ones. Culling and winding are then put back for the shapes, which are drawn
    // unculled.
    glFrontFace(_runItem->mirrored ? GL_CCW : GL_CW);
    _meshes.Draw(_runItem->key, _runItem->material->mainTexture, _run);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    _run.clear();
    _runItem = nullptr;
}

void TransparentPass::FlushShapes() {
    if (_shapes.empty()) return;
    drawing::SetBlend(_shapeBlend);
    _shapes.Flush(_frame.viewProjection);
}

// Called before shapes are added. Pending meshes come earlier in the order and go out first;
// shapes waiting under another blend must be flushed before `_shapeBlend` changes, because
// FlushShapes reads it.
void TransparentPass::UseShapeBlend(BlendMode blend) {
    FlushMeshes();
    if (blend != _shapeBlend) FlushShapes();
    _shapeBlend = blend;
}

void TransparentPass::AddMesh(const SceneFrame::MeshItem& item) {
    FlushShapes();
    // Only state shared by a whole draw call is compared. The model and the material's
    // per-instance values go into the run, so meshes that differ in colour alone still batch
    // together.
    const bool same = _runItem && _runItem->key == item.key && _runItem->mirrored == item.mirrored &&
                      _runItem->material->mainTexture == item.material->mainTexture &&
                      DrawnBlend(*_runItem->material) == DrawnBlend(*item.material);
    if (!same) FlushMeshes();
    _runItem = &item;
    _run.push_back(drawing::InstanceOf(item.model, *item.material));
}

void TransparentPass::AddSprite(const SceneFrame::SpriteItem& item) {
    const SpriteRenderer& s = *item.sprite;
    UseShapeBlend(DrawnBlend(s.material));
    const float m = std::min(s.size.x, s.size.y);
    // The rectangle is centred on the model's origin. Corner radius and line width are fractions
    // of the shorter side: a 4 by 2 sprite with a radius of 0.25 gets 0.5 units.
    _shapes.Add(MakeShape(item.model, -s.size.x * 0.5f, -s.size.y * 0.5f, s.size.x, s.size.y, s.material.color,
                          ShapeCode(s.sprite), s.cornerRadius * m, s.lineWidth * m));
}

// Builds one quad per particle, already placed in the world. Without a renderer to read the look
// from, particles are soft white-tinted circles with transparent blending.
void TransparentPass::AddParticles(const SceneFrame::ParticleItem& item) {
    const ParticleRenderer* look = item.look;
    UseShapeBlend(look ? look->blend : BlendMode::Transparent);
    const int code = ShapeCode(look ? look->sprite : SpriteShape::SoftCircle);
    const bool stretched = look && look->renderMode == ParticleRenderMode::Stretched;
    const bool local = item.system->simulationSpace == ParticleSimulationSpace::Local;
    const Quat rotation = item.system->transform().rotation();
    for (const Particle& p : item.system->particles()) {
        const Vec3 at = item.system->WorldPosition(p);
        Mat4 model;
        if (stretched) {
            // WorldPosition gives the place in world space, so a velocity kept in the system's
            // local space is rotated to match it.
            const Vec3 velocity = local ? rotation * p.velocity : p.velocity;
            const float speed = velocity.Magnitude();
            // A particle almost at rest has no direction to normalise; dividing by its speed would
            // blow up, so it stands along the camera's up axis.
            const Vec3 axis = speed > 1e-4f ? velocity / speed : _frame.cameraUp;
            // Perpendicular to both the motion and the line to the camera, which turns the
            // streak's flat side to the viewer. For a particle moving straight along that line the
            // product vanishes, and the camera's right is used instead.
            Vec3 across = Vec3::Cross(axis, _frame.cameraPosition - at).Normalized();
            if (across.SqrMagnitude() < 1e-6f) across = _frame.cameraRight;
            // A size of 0.2 at speed 3 with a length scale of 0.1 gives a length of 0.5; at rest
            // the length equals the size.
            const float length = p.size + speed * look->lengthScale;
            model = FromColumns(across * p.size, axis * length, _frame.cameraForward, at);
        } else {
            model = FromColumns(_frame.cameraRight * p.size, _frame.cameraUp * p.size, _frame.cameraForward, at);
        }
        const Color tint = look ? look->tint : Color::White();
        const Color color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        // The quad runs from -0.5 to 0.5, so the matrix columns set its full width and height and
        // `at` is its centre.
        _shapes.Add(MakeShape(model, -0.5f, -0.5f, 1, 1, color, code));
    }
}

// A halo is a square facing the camera, `size` wide. It shares the shape batch, so additive
// sprites or particles next to it in the order go out in the same call.
void TransparentPass::AddHalo(const SceneFrame::HaloItem& halo) {
    UseShapeBlend(BlendMode::Additive);
    const Mat4 model =
        FromColumns(_frame.cameraRight * halo.size, _frame.cameraUp * halo.size, _frame.cameraForward, halo.position);
    _shapes.Add(MakeShape(model, -0.5f, -0.5f, 1, 1, halo.color, shaders::kShapeSoftCircle));
}

}  // namespace engine
