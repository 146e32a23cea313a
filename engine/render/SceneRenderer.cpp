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
#include "engine/render/Shaders.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

Vec3 Column(const Mat4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }

Mat4 FromColumns(Vec3 x, Vec3 y, Vec3 z, Vec3 t) {
    Mat4 m;
    const Vec3 cols[4] = {x, y, z, t};
    for (int c = 0; c < 4; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    return m;
}

void Copy(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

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

void SetBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

BlendMode DrawnBlend(const Material& m) {
    return m.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
}

}  // namespace

struct SceneRenderer::Frame {
    struct MeshItem {
        MeshDrawer::Key key;
        const Material* material;
        Mat4 model;
        bool castShadows;
        bool mirrored;
        int order;
    };
    struct Transparent {
        enum class Kind { Mesh, Sprite, Particles, Halo } kind;
        std::size_t index;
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
    renderer->_emptyVao = gl::MakeVertexArray();
    return renderer;
}

void SceneRenderer::Collect(const Scene& scene, Frame& frame) {
    const DrawList& list = scene.drawList();
    list.ForEach<MeshRenderer>(DrawKind::Mesh, [&](const MeshRenderer& mesh) {
        if (mesh.material.color.a <= 0.001f) return;
        const Mat4& world = mesh.transform().localToWorldMatrix();
        Frame::MeshItem item{_meshes.Prepare(mesh.shape, mesh.mesh),
                             &mesh.material,
                             world,
                             mesh.castShadows,
                             world.Determinant3x3() < 0,
                             mesh.sortingOrder};
        if (mesh.material.IsTransparent()) {
            frame.transparent.push_back({Frame::Transparent::Kind::Mesh, frame.transparentMeshes.size(),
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
            const float s = std::max(Column(world, 0).Magnitude(), Column(world, 1).Magnitude());
            model = FromColumns(frame.cameraRight * s, frame.cameraUp * s, frame.cameraForward, position);
        } else {
            // The sprite's plane is its object's XZ plane, facing up.
            model = world * FromColumns({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0});
        }
        frame.transparent.push_back(
            {Frame::Transparent::Kind::Sprite, frame.sprites.size(), frame.Depth(position), sprite.sortingOrder});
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
        frame.transparent.push_back(
            {Frame::Transparent::Kind::Particles, frame.particles.size(), frame.Depth(position), 0});
        frame.particles.push_back({&system, system.gameObject().GetComponent<ParticleRenderer>()});
    });
    list.ForEach<Light>(DrawKind::Light, [&](const Light& light) {
        const Mat4& world = light.transform().localToWorldMatrix();
        const Vec3 position = Column(world, 3);
        const Color color = Scaled(light.color, light.intensity);
        switch (light.type) {
            case LightType::Directional:
                if (!frame.hasSun) {
                    frame.hasSun = true;
                    frame.lighting.sunDirection = Column(world, 2).Normalized();
                    frame.lighting.sunColor = color;
                    frame.sunShadows = light.castShadows;
                    frame.shadowStrength = light.shadowStrength;
                }
                break;
            case LightType::Point:
                frame.lighting.points.push_back({position, light.range, color});
                if (light.haloSize > 0) {
                    frame.transparent.push_back(
                        {Frame::Transparent::Kind::Halo, frame.halos.size(), frame.Depth(position), 1000});
                    frame.halos.push_back({position, light.haloSize, light.color});
                }
                break;
            case LightType::Ambient: {
                const Color ground = Scaled(light.groundColor, light.intensity);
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
    if (width <= 0 || height <= 0) return;

    Frame frame;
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
        frame.focalPixels = projection.at(1, 1) * static_cast<float>(height) * 0.5f;
        frame.lighting.cameraPosition = frame.cameraPosition;
        top = frame.camera->backgroundColor;
        bottom = frame.camera->backgroundBottomColor;
        Collect(scene, frame);
    }

    if (frame.sunShadows && shadowMapSize > 0 && !frame.opaque.empty()) DrawShadows(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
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
        DrawOpaque(frame);
    }
    // The sky at the far plane, after the solids: only where they left the picture empty.
    glEnable(GL_DEPTH_TEST);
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

    if (frame.camera) {
        DrawTransparent(frame);
        DrawLabels(frame, width, height);
    }
    _stats.uiItems = _ui.Draw(scene, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _meshes.Collect();
    _stats.meshes = static_cast<int>(frame.opaque.size() + frame.transparentMeshes.size());
    _stats.sprites = static_cast<int>(frame.sprites.size());
    _stats.labels = static_cast<int>(frame.labels.size());
    for (const auto& p : frame.particles) _stats.particles += p.system->particleCount();
    _stats.drawCalls = _meshes.drawCalls() + _shapes.drawCalls() + _text.drawCalls() + 1;
    _stats.triangles = _meshes.triangles() + _shapes.triangles() + _text.triangles() + 2;
    _stats.shadowTriangles = _meshes.shadowTriangles();
}

void SceneRenderer::DrawShadows(Frame& frame) {
    // Fit the sun's view to the shadow casters, snapped to whole units so that the shadows do
    // not shimmer as things move.
    const Vec3 dir = frame.lighting.sunDirection;
    const Quat lightRotation = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    const Mat4 lightView = Mat4::TRS({}, lightRotation, Vec3::One()).Inverse();
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& item : frame.opaque) {
        if (!item.castShadows) continue;
        for (int corner = 0; corner < 8; ++corner) {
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
    if (_shadowValid && casters == _shadowCasters && dir.x == _shadowSun.x && dir.y == _shadowSun.y &&
        dir.z == _shadowSun.z && shadowMapSize == _shadowSize && _meshes.uploads() == _shadowUploads) {
        frame.lighting.shadowMatrix = _shadowMatrix;
        _meshes.KeepShadowMap();
        return;
    }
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
    const Mat4 flip = Mat4::Scale({1, 1, -1});
    const Mat4 lightViewProjection = lightProjection * flip * lightView;
    frame.lighting.shadowMatrix = lightViewProjection;
    _shadowCasters.swap(casters);
    _shadowSun = dir;
    _shadowSize = shadowMapSize;
    _shadowUploads = _meshes.uploads();
    _shadowMatrix = lightViewProjection;
    _shadowValid = true;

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
    glFrontFace(GL_CW);
}

namespace {
MeshInstance InstanceOf(const Mat4& model, const Material& m) {
    MeshInstance instance{model,
                          {},
                          {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y},
                          {m.emission, 0, 0, 0}};
    Copy(instance.color, m.color);
    return instance;
}
}  // namespace

void SceneRenderer::DrawOpaque(Frame& frame) {
    // In sorting order first: what is drawn later behind what is drawn already costs little.
    struct GroupKey {
        int order;
        MeshDrawer::Key key;
        const Texture* texture;
        bool mirrored;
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
        Group& g = groups[{item.order, item.key, item.material->mainTexture.get(), item.mirrored}];
        g.texture = item.material->mainTexture;
        g.instances.push_back(InstanceOf(item.model, *item.material));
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

void SceneRenderer::DrawTransparent(Frame& frame) {
    std::stable_sort(frame.transparent.begin(), frame.transparent.end(), [](const auto& a, const auto& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    BlendMode shapeBlend = BlendMode::Transparent;
    std::vector<MeshInstance> run;
    const Frame::MeshItem* runItem = nullptr;
    auto flushMeshes = [&] {
        if (!runItem) return;
        SetBlend(DrawnBlend(*runItem->material));
        glEnable(GL_CULL_FACE);
        glFrontFace(runItem->mirrored ? GL_CCW : GL_CW);
        _meshes.Draw(runItem->key, runItem->material->mainTexture, run);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        run.clear();
        runItem = nullptr;
    };
    auto flushShapes = [&] {
        if (_shapes.empty()) return;
        SetBlend(shapeBlend);
        _shapes.Flush(frame.viewProjection);
    };
    auto shapeMode = [&](BlendMode blend) {
        flushMeshes();
        if (blend != shapeBlend) flushShapes();
        shapeBlend = blend;
    };
    for (const auto& entry : frame.transparent) {
        switch (entry.kind) {
            case Frame::Transparent::Kind::Mesh: {
                const Frame::MeshItem& item = frame.transparentMeshes[entry.index];
                flushShapes();
                const bool same = runItem && runItem->key == item.key && runItem->mirrored == item.mirrored &&
                                  runItem->material->mainTexture == item.material->mainTexture &&
                                  DrawnBlend(*runItem->material) == DrawnBlend(*item.material);
                if (!same) flushMeshes();
                runItem = &item;
                run.push_back(InstanceOf(item.model, *item.material));
                break;
            }
            case Frame::Transparent::Kind::Sprite: {
                const Frame::SpriteItem& item = frame.sprites[entry.index];
                const SpriteRenderer& s = *item.sprite;
                shapeMode(DrawnBlend(s.material));
                const float m = std::min(s.size.x, s.size.y);
                _shapes.Add(MakeShape(item.model, -s.size.x * 0.5f, -s.size.y * 0.5f, s.size.x, s.size.y,
                                      s.material.color, ShapeCode(s.sprite), s.cornerRadius * m, s.lineWidth * m));
                break;
            }
            case Frame::Transparent::Kind::Particles: {
                const Frame::ParticleItem& item = frame.particles[entry.index];
                const ParticleRenderer* look = item.look;
                shapeMode(look ? look->blend : BlendMode::Transparent);
                const int code = ShapeCode(look ? look->sprite : SpriteShape::SoftCircle);
                const bool stretched = look && look->renderMode == ParticleRenderMode::Stretched;
                const bool local = item.system->simulationSpace == ParticleSimulationSpace::Local;
                const Quat rotation = item.system->transform().rotation();
                for (const Particle& p : item.system->particles()) {
                    const Vec3 at = item.system->WorldPosition(p);
                    Mat4 model;
                    if (stretched) {
                        const Vec3 velocity = local ? rotation * p.velocity : p.velocity;
                        const float speed = velocity.Magnitude();
                        const Vec3 axis = speed > 1e-4f ? velocity / speed : frame.cameraUp;
                        Vec3 across = Vec3::Cross(axis, frame.cameraPosition - at).Normalized();
                        if (across.SqrMagnitude() < 1e-6f) across = frame.cameraRight;
                        const float length = p.size + speed * look->lengthScale;
                        model = FromColumns(across * p.size, axis * length, frame.cameraForward, at);
                    } else {
                        model =
                            FromColumns(frame.cameraRight * p.size, frame.cameraUp * p.size, frame.cameraForward, at);
                    }
                    const Color tint = look ? look->tint : Color::White();
                    const Color color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
                    _shapes.Add(MakeShape(model, -0.5f, -0.5f, 1, 1, color, code));
                }
                break;
            }
            case Frame::Transparent::Kind::Halo: {
                const Frame::HaloItem& halo = frame.halos[entry.index];
                shapeMode(BlendMode::Additive);
                const Mat4 model = FromColumns(frame.cameraRight * halo.size, frame.cameraUp * halo.size,
                                               frame.cameraForward, halo.position);
                _shapes.Add(MakeShape(model, -0.5f, -0.5f, 1, 1, halo.color, shaders::kShapeSoftCircle));
                break;
            }
        }
    }
    flushMeshes();
    flushShapes();
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawLabels(Frame& frame, int width, int height) {
    if (frame.labels.empty()) return;
    std::stable_sort(frame.labels.begin(), frame.labels.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Transparent);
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
            if (item.depth <= frame.camera->nearClipPlane) continue;
            const Vec3 at = Column(item.model, 3);
            const Vec3 clip = frame.viewProjection.MultiplyPoint(at);
            const float sx = (clip.x + 1) * 0.5f * static_cast<float>(width);
            const float sy = (clip.y + 1) * 0.5f * static_cast<float>(height);
            const float scale = std::max(Column(item.model, 0).Magnitude(), Column(item.model, 1).Magnitude());
            const float pixels = label.fontSize * scale * frame.focalPixels / item.depth;
            matrix = screen * Mat4::Translation({sx, sy, 0}) * Mat4::Scale({pixels, pixels, 1}) * centre;
        } else {
            matrix = frame.viewProjection * item.model * Mat4::Scale({label.fontSize, label.fontSize, 1}) * centre;
        }
        _text.Draw(layout, matrix, label.color, label.outlineColor, label.outlineWidth);
    }
}

}  // namespace engine
