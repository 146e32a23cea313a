/*
 * Draws one scene into the default framebuffer. Draw gathers what is visible into a SceneFrame,
 * brings the sun's shadow map up to date, then draws solids, sky, transparent things, labels and
 * UI in that order. The shadow step has to precede the lighting, because it fills in the matrix
 * that the lit programs receive. Two results outlive a frame: the shadow map, reused while its
 * casters and sun stay the same, and a layer with the static solids and the sky, reused while
 * everything recorded about it stays equal. Without a camera nothing is gathered, and only the sky
 * and the UI are drawn.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextLabel3D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/Shaders.h"
#include "engine/render/TransparentPass.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

using drawing::Column;
using drawing::FromColumns;

// Alpha is left alone, so an intensity of 2 turns (0.5, 0.4, 0.3, 1) into (1, 0.8, 0.6, 1).
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// Returns null at the first step that fails, with `error` handed to each step for the reason. The
// font loads before the text drawer, which is set up from it. Needs a current GL context, as
// programs and a vertex array are made here.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(const std::filesystem::path& fontFile, std::string& error) {
    auto renderer = std::unique_ptr<SceneRenderer>(new SceneRenderer());
    renderer->_font = Font::Load(fontFile, error);
    if (!renderer->_font) return nullptr;
    if (!renderer->_meshes.Init(error) || !renderer->_shapes.Init(error) ||
        !renderer->_text.Init(*renderer->_font, error)) {
        return nullptr;
    }
    renderer->_background = gl::Program(shaders::kBackgroundVertex, shaders::kBackgroundFragment, error);
    if (!renderer->_background) return nullptr;
    renderer->_backgroundTop = renderer->_background.Uniform("uTop");
    renderer->_backgroundBottom = renderer->_background.Uniform("uBottom");
    // The sky is drawn without vertex attributes, yet a core profile still wants some vertex array
    // bound for a draw.
    renderer->_emptyVao = gl::MakeVertexArray();
    return renderer;
}

// The camera's position and axes must already be in `frame`: depths are measured with them and
// facing sprites are turned by them. The items point to materials and components of the scene, so
// the scene must stay unchanged until the frame is drawn.
void SceneRenderer::Collect(const Scene& scene, SceneFrame& frame) {
    const DrawList& list = scene.drawList();
    list.ForEach<MeshRenderer>(DrawKind::Mesh, [&](const MeshRenderer& mesh) {
        // Tested before Prepare, so a mesh that is faded out is not uploaded on this renderer's
        // account.
        if (mesh.material.color.a <= 0.001f) return;
        const Mat4& world = mesh.transform().localToWorldMatrix();
        // A negative determinant means an odd number of flipped axes, which reverses the winding
        // of the triangles: scale (-1, 1, 1) counts as mirrored, (-1, -1, 1) does not.
        SceneFrame::MeshItem item{_meshes.Prepare(mesh.shape, mesh.mesh),
                                  &mesh.material,
                                  world,
                                  mesh.castShadows,
                                  world.Determinant3x3() < 0,
                                  mesh.sortingOrder,
                                  mesh.gameObject().isStatic};
        if (mesh.material.IsTransparent()) {
            // The index is the list's size before the push below, which is where the item will
            // land; swapping the two statements would point one past it.
            frame.transparent.push_back({SceneFrame::Transparent::Kind::Mesh, frame.transparentMeshes.size(),
                                         frame.Depth(Column(world, 3)), mesh.sortingOrder});
            frame.transparentMeshes.push_back(item);
        } else {
            frame.opaque.push_back(item);
        }
    });
    list.ForEach<SpriteRenderer>(DrawKind::Sprite, [&](const SpriteRenderer& sprite) {
        if (sprite.material.color.a <= 0.001f) return;
        const Mat4& world = sprite.transform().localToWorldMatrix();
        const Vec3 position = Column(world, 3);
        Mat4 model;
        if (sprite.faceCamera) {
            // A facing sprite drops its object's rotation and keeps one size, the larger of the X
            // and Y scales: (2, 3, 1) gives 3 both ways.
            const float s = std::max(Column(world, 0).Magnitude(), Column(world, 1).Magnitude());
            model = FromColumns(frame.cameraRight * s, frame.cameraUp * s, frame.cameraForward, position);
        } else {
            // The sprite's plane is its object's XZ plane, facing up.
            model = world * FromColumns({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0});
        }
        frame.transparent.push_back(
            {SceneFrame::Transparent::Kind::Sprite, frame.sprites.size(), frame.Depth(position), sprite.sortingOrder});
        frame.sprites.push_back({&sprite, model});
    });
    list.ForEach<TextLabel3D>(DrawKind::Label, [&](const TextLabel3D& label) {
        if (label.text.empty() || label.color.a <= 0.001f) return;
        const Mat4& world = label.transform().localToWorldMatrix();
        frame.labels.push_back({&label, world, frame.Depth(Column(world, 3))});
    });
    list.ForEach<ParticleSystem>(DrawKind::Particles, [&](const ParticleSystem& system) {
        if (system.particleCount() == 0) return;
        const Vec3 position = Column(system.transform().localToWorldMatrix(), 3);
        // A system is sorted as a whole, by its object's origin and in sorting order 0, however
        // far its particles spread.
        frame.transparent.push_back(
            {SceneFrame::Transparent::Kind::Particles, frame.particles.size(), frame.Depth(position), 0});
        frame.particles.push_back({&system, system.gameObject().GetComponent<ParticleRenderer>()});
    });
    list.ForEach<Light>(DrawKind::Light, [&](const Light& light) {
        const Mat4& world = light.transform().localToWorldMatrix();
        const Vec3 position = Column(world, 3);
        const Color color = Scaled(light.color, light.intensity);
        switch (light.type) {
            case LightType::Directional:
                // The first directional light in the list is the sun; later ones add nothing.
                if (!frame.hasSun) {
                    frame.hasSun = true;
                    frame.lighting.sunDirection = Column(world, 2).Normalized();
                    frame.lighting.sunColor = color;
                    frame.sunShadows = light.castShadows;
                    frame.shadowStrength = light.shadowStrength;
                }
                break;
            case LightType::Point:
                // Every point light is listed here, in the order of the draw list; the limit on
                // how many are used is applied later.
                frame.lighting.points.push_back({position, light.range, color});
                if (light.haloSize > 0) {
                    frame.transparent.push_back(
                        {SceneFrame::Transparent::Kind::Halo, frame.halos.size(), frame.Depth(position), 1000});
                    // The halo takes the light's own colour, not the scaled one, so raising the
                    // intensity does not brighten it.
                    frame.halos.push_back({position, light.haloSize, light.color});
                }
                break;
            case LightType::Ambient: {
                const Color ground = Scaled(light.groundColor, light.intensity);
                // The first ambient light replaces the default sky and ground colours, and later
                // ones add to it. Two lights with a red of 0.2 and 0.3 give 0.5, with nothing left
                // of the default.
                if (!frame.hasAmbient) {
                    frame.lighting.skyColor = color;
                    frame.lighting.groundColor = ground;
                    frame.hasAmbient = true;
                } else {
                    frame.lighting.skyColor = {frame.lighting.skyColor.r + color.r, frame.lighting.skyColor.g + color.g,
                                               frame.lighting.skyColor.b + color.b, 1};
                    frame.lighting.groundColor = {frame.lighting.groundColor.r + ground.r,
                                                  frame.lighting.groundColor.g + ground.g,
                                                  frame.lighting.groundColor.b + ground.b, 1};
                }
                break;
            }
        }
    });
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    _stats = {};
    _meshes.ResetStats();
    _shapes.ResetStats();
    _text.ResetStats();
    // An empty picture would divide by zero in the aspect below. The counters are cleared before
    // this, so the stats then read zero rather than the last frame's.
    if (width <= 0 || height <= 0) return;

    SceneFrame frame;
    frame.camera = Camera::Main(scene);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    Color top{0.55f, 0.78f, 0.95f, 1};
    Color bottom{0.8f, 0.9f, 0.98f, 1};
    if (frame.camera) {
        const Transform& ct = frame.camera->transform();
        frame.cameraPosition = ct.position();
        const Quat r = ct.rotation();
        frame.cameraRight = r * Vec3::Right();
        frame.cameraUp = r * Vec3::Up();
        frame.cameraForward = r * Vec3::Forward();
        const Mat4 projection = frame.camera->ProjectionMatrix(aspect);
        frame.viewProjection = projection * frame.camera->ViewMatrix();
        // Pixels that one unit covers at depth 1. With a 90 degree vertical field of view the
        // matrix entry is 1, so a height of 1080 gives 540, and the same unit at depth 10 covers
        // 54.
        frame.focalPixels = projection.at(1, 1) * static_cast<float>(height) * 0.5f;
        frame.lighting.cameraPosition = frame.cameraPosition;
        top = frame.camera->backgroundColor;
        bottom = frame.camera->backgroundBottomColor;
        Collect(scene, frame);
    }

    // Done before the framebuffer and viewport are set for the picture, since the shadow pass
    // draws to a target of its own.
    if (frame.sunShadows && shadowMapSize > 0 && !frame.opaque.empty()) DrawShadows(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear writes only what the masks let through, so colour, alpha and depth are all opened
    // first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(bottom.r, bottom.g, bottom.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The picture stays opaque whatever is blended into it, so captures need no fixing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glDisable(GL_BLEND);
    if (frame.camera) {
        frame.lighting.shadowStrength = frame.sunShadows ? frame.shadowStrength : 0.0f;
        _meshes.SetLighting(frame.lighting, frame.viewProjection);
        DrawSolids(frame, top, bottom, width, height);
    } else {
        DrawSky(top, bottom);
    }

    if (frame.camera) {
        TransparentPass(_meshes, _shapes, frame).Draw();
        DrawLabels(frame, width, height);
    }
    _stats.uiItems = _ui.Draw(scene, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Waits until everything is drawn, because the frame's items name uploads by key.
    _meshes.Collect();
    _stats.meshes = static_cast<int>(frame.opaque.size() + frame.transparentMeshes.size());
    _stats.sprites = static_cast<int>(frame.sprites.size());
    _stats.labels = static_cast<int>(frame.labels.size());
    for (const auto& p : frame.particles) _stats.particles += p.system->particleCount();
    // The one call and two triangles added here stand for the sky, a strip of four vertices.
    _stats.drawCalls = _meshes.drawCalls() + _shapes.drawCalls() + _text.drawCalls() + 1;
    _stats.triangles = _meshes.triangles() + _shapes.triangles() + _text.triangles() + 2;
    _stats.shadowTriangles = _meshes.shadowTriangles();
}

// Records everything the static solids' picture depends on and compares it with the previous
// frame's record. When a view comes to rest, its first frame differs from the last and is drawn
// whole, the second matches and fills the layer, and from the third on the layer is only restored.
void SceneRenderer::DrawSolids(const SceneFrame& frame, Color top, Color bottom, int width, int height) {
    StillLayer::Contents& now = _stillNow;
    now.width = width;
    now.height = height;
    // Draw has bound framebuffer 0 by now, so this is the sample count of the picture itself.
    glGetIntegerv(GL_SAMPLES, &now.samples);
    now.viewProjection = frame.viewProjection;
    now.lighting = frame.lighting;
    // Stands for the content of the shadow map. A caster can move without changing the rounded
    // light matrix, and only this counter then shows that the shadows differ.
    now.shadowMapDraws = _shadowMapDraws;
    now.skyTop = top;
    now.skyBottom = bottom;
    now.items.clear();
    for (const auto& item : frame.opaque) {
        if (!item.still) continue;
        const Material& m = *item.material;
        // Lists the material's values rather than its address, so that a material edited in place
        // makes the records differ.
        now.items.push_back({item.key, item.mirrored, item.order, item.model, m.color, m.emission, m.mainTexture,
                             m.mainTextureOffset, m.mainTextureScale});
    }
    // Kept once two frames running agree on it: a still part that changes every frame (a camera
    // shake) costs less drawn straight into the picture than drawn aside and copied too.
    if (!now.items.empty() && now == _stillLast && KeepStill(frame, now)) {
        // The layer already contains the sky, so only the moving solids are left to draw over it.
        _still.Restore();
        // A software renderer rasterizes what is flushed on its other threads while this one
        // goes on with the soldiers' geometry.
        glFlush();
        DrawOpaque(frame, Solids::Moving);
    } else {
        DrawOpaque(frame, Solids::All);
        DrawSky(now.skyTop, now.skyBottom);
    }
    glFlush();
    // Must come last, as `now` refers to _stillNow. The older record becomes the next frame's
    // scratch, and its item list is cleared there without giving up its memory.
    std::swap(_stillLast, _stillNow);
}

// True only when the layer holds the picture that `now` describes, drawing it first if need be.
// usable() is asked again after Begin and after End; false at any point makes DrawSolids draw
// everything straight into the picture.
bool SceneRenderer::KeepStill(const SceneFrame& frame, const StillLayer::Contents& now) {
    if (!_still.usable()) return false;
    if (_still.Holds(now)) return true;
    _still.Begin(now);
    if (!_still.usable()) return false;
    DrawOpaque(frame, Solids::Still);
    DrawSky(now.skyTop, now.skyBottom);
    _still.End(now, 0);
    return _still.usable();
}

void SceneRenderer::DrawSky(Color top, Color bottom) {
    // At the far plane, after the solids: only where they left the picture empty.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1 and so is the sky's at the far plane: GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _background.Use();
    glUniform3f(_backgroundTop, top.r, top.g, top.b);
    glUniform3f(_backgroundBottom, bottom.r, bottom.g, bottom.b);
    glBindVertexArray(_emptyVao.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Leaves a matrix in frame.lighting both when it redraws the map and when it keeps the old one.
// With no caster at all it returns early and changes nothing.
void SceneRenderer::DrawShadows(SceneFrame& frame) {
    // Fit the sun's view to the shadow casters, snapped to whole units so that the shadows do
    // not shimmer as things move.
    const Vec3 dir = frame.lighting.sunDirection;
    // The up vector must not run parallel to the view. Within about 8 degrees of the vertical,
    // where |y| passes 0.99, the world's forward takes its place.
    const Quat lightRotation = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    const Mat4 lightView = Mat4::TRS({}, lightRotation, Vec3::One()).Inverse();
    // The bounds start inside out, so they still are after the loop if nothing casts a shadow,
    // which the test below it catches.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& item : frame.opaque) {
        if (!item.castShadows) continue;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose the sides: 5 is binary 101 and gives (0.5, -0.5,
            // 0.5). Each mesh is taken to fill the unit cube around its origin, and parts outside
            // that do not widen the fit.
            const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
            const Vec3 p = lightView.MultiplyPoint3x4(item.model.MultiplyPoint3x4(local));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    if (lo.x > hi.x) return;
    // Most frames move no caster (soldiers cast none): the map drawn last time still holds.
    std::vector<ShadowCaster>& casters = _castersNow;
    casters.clear();
    for (const auto& item : frame.opaque) {
        if (item.castShadows) casters.push_back({item.key, item.mirrored, item.model});
    }
    // Everything the map's depths depend on is compared, exactly and in order. The sun's colour
    // and shadow strength are absent because they act only when the map is read.
    if (_shadowValid && casters == _shadowCasters && dir.x == _shadowSun.x && dir.y == _shadowSun.y &&
        dir.z == _shadowSun.z && shadowMapSize == _shadowSize && _meshes.uploads() == _shadowUploads) {
        // frame.lighting is new each frame, so the matrix the kept map was drawn with has to be
        // put back.
        frame.lighting.shadowMatrix = _shadowMatrix;
        _meshes.KeepShadowMap();
        return;
    }
    // Caps the map's width and height around the centre of the casters, so that its texels stay
    // small; depth is not capped. Casters from x = -50 to 70 have their centre at 10, are cut to
    // -10 to 30, and end as -11 to 31 after rounding outward and the margin of 1. What lies
    // outside casts no shadow.
    constexpr float kMaxExtent = 40.0f;
    auto snap = [](float v, bool up) { return up ? std::ceil(v) : std::floor(v); };
    const Vec3 centre = (lo + hi) * 0.5f;
    lo.x = snap(std::max(lo.x, centre.x - kMaxExtent * 0.5f), false) - 1;
    lo.y = snap(std::max(lo.y, centre.y - kMaxExtent * 0.5f), false) - 1;
    hi.x = snap(std::min(hi.x, centre.x + kMaxExtent * 0.5f), true) + 1;
    hi.y = snap(std::min(hi.y, centre.y + kMaxExtent * 0.5f), true) + 1;
    // Receivers lie beyond the casters along the light: reach well past them. The sun looks
    // along its +Z and Ortho expects -Z, hence the flip.
    const Mat4 lightProjection = Mat4::Ortho(lo.x, hi.x, lo.y, hi.y, lo.z - 10.0f, hi.z + 30.0f);
    // A point 5 units along the light has z = 5; flipped to -5, it is what Ortho counts as 5 in
    // front of the viewer.
    const Mat4 flip = Mat4::Scale({1, 1, -1});
    const Mat4 lightViewProjection = lightProjection * flip * lightView;
    frame.lighting.shadowMatrix = lightViewProjection;
    // Remembers what the map is about to be drawn from, for the comparison above in later frames.
    // The swap hands the old list back as scratch, and `casters` must not be read as this frame's
    // list after it.
    _shadowCasters.swap(casters);
    _shadowSun = dir;
    _shadowSize = shadowMapSize;
    _shadowUploads = _meshes.uploads();
    _shadowMatrix = lightViewProjection;
    _shadowValid = true;
    ++_shadowMapDraws;

    // Mirrored meshes get groups of their own, because the front face is GL state and cannot
    // change within an instanced draw.
    std::map<std::pair<MeshDrawer::Key, bool>, std::vector<MeshInstance>> groups;
    for (const auto& item : frame.opaque) {
        if (!item.castShadows) continue;
        MeshInstance instance{item.model, {}, {}, {}};
        groups[{item.key, item.mirrored}].push_back(instance);
    }
    _meshes.BeginShadowPass(shadowMapSize);
    glEnable(GL_CULL_FACE);
    for (const auto& [key, instances] : groups) {
        glFrontFace(key.second ? GL_CCW : GL_CW);
        _meshes.DrawShadow(key.first, instances, lightViewProjection);
    }
    _meshes.EndShadowPass();
    // Back to the winding of unmirrored meshes, for passes that do not set it themselves.
    glFrontFace(GL_CW);
}

// Makes one instanced draw for each mix of sorting order, mesh, texture and winding. Three boxes
// with one texture and order take one call; mirroring one of them makes it two. `which` leaves out
// the static or the moving solids, so that the still layer and the picture share this code.
void SceneRenderer::DrawOpaque(const SceneFrame& frame, Solids which) {
    // In sorting order first: what is drawn later behind what is drawn already costs little.
    struct GroupKey {
        int order;
        MeshDrawer::Key key;
        const Texture* texture;
        bool mirrored;
        // Only the sorting order shapes the picture's sequence. The other fields keep unlike items
        // apart, and textures are compared by address, so their sequence means nothing.
        bool operator<(const GroupKey& b) const {
            if (order != b.order) return order < b.order;
            if (!(key == b.key)) return key < b.key;
            if (texture != b.texture) return texture < b.texture;
            return mirrored < b.mirrored;
        }
    };
    struct Group {
        std::shared_ptr<const Texture> texture;
        std::vector<MeshInstance> instances;
    };
    std::map<GroupKey, Group> groups;
    for (const auto& item : frame.opaque) {
        if ((which == Solids::Still && !item.still) || (which == Solids::Moving && item.still)) continue;
        Group& g = groups[{item.order, item.key, item.material->mainTexture.get(), item.mirrored}];
        // The key holds a bare pointer, while MeshDrawer wants the shared one. All items of a
        // group have the same texture, so setting it again changes nothing.
        g.texture = item.material->mainTexture;
        g.instances.push_back(drawing::InstanceOf(item.model, *item.material));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const auto& [key, group] : groups) {
        // The projection keeps the world's handedness, which shows outward faces clockwise.
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        _meshes.Draw(key.key, group.texture, group.instances);
    }
    glFrontFace(GL_CW);
}

// Labels ignore depth and show through solids, so they are drawn far to near for the nearer to
// cover the farther. The stable sort keeps labels of equal depth in the order they were gathered,
// which stops them from swapping between frames.
void SceneRenderer::DrawLabels(SceneFrame& frame, int width, int height) {
    if (frame.labels.empty()) return;
    std::stable_sort(frame.labels.begin(), frame.labels.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    drawing::SetBlend(BlendMode::Transparent);
    // Maps pixels, counted from the lower left corner, to clip space.
    const Mat4 screen = Mat4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    for (const auto& item : frame.labels) {
        const TextLabel3D& label = *item.label;
        const TextAlign align = label.alignment == TextAnchor::Left    ? TextAlign::Left
                                : label.alignment == TextAnchor::Right ? TextAlign::Right
                                                                       : TextAlign::Center;
        const TextLayout layout = _font->Layout(label.text, align);
        // The block of lines is centred on the label's position.
        const Mat4 centre = Mat4::Translation({0, static_cast<float>(layout.lines) * 0.5f, 0});
        Mat4 matrix;
        if (label.faceCamera) {
            // At or behind the near plane the projected position is of no use, and the size below
            // divides by this depth.
            if (item.depth <= frame.camera->nearClipPlane) continue;
            const Vec3 at = Column(item.model, 3);
            const Vec3 clip = frame.viewProjection.MultiplyPoint(at);
            // From -1..1 to pixels: clip.x = 0.5 in a picture 800 wide gives 1.5 * 0.5 * 800 =
            // 600.
            const float sx = (clip.x + 1) * 0.5f * static_cast<float>(width);
            const float sy = (clip.y + 1) * 0.5f * static_cast<float>(height);
            const float scale = std::max(Column(item.model, 0).Magnitude(), Column(item.model, 1).Magnitude());
            // Shrinks with distance like a real object: font size 0.5, scale 2 and 540 focal
            // pixels give 27 pixels a line at depth 20.
            const float pixels = label.fontSize * scale * frame.focalPixels / item.depth;
            matrix = screen * Mat4::Translation({sx, sy, 0}) * Mat4::Scale({pixels, pixels, 1}) * centre;
        } else {
            // A label fixed in the world goes through the camera's projection, which sizes it by
            // distance, and GL clips it at the near plane, so it needs no depth test of its own
            // here.
            matrix = frame.viewProjection * item.model * Mat4::Scale({label.fontSize, label.fontSize, 1}) * centre;
        }
        _text.Draw(layout, matrix, label.color, label.outlineColor, label.outlineWidth);
    }
}

}  // namespace engine
