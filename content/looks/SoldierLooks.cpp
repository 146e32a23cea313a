#include "content/looks/SoldierLooks.h"

#include "content/looks/ModelParts.h"
#include "content/looks/Palette.h"
#include "engine/graphics/ParticleRenderer.h"
#include "engine/graphics/TextLabel3D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quillmarch::content {

namespace {

using engine::MeshShape;
using engine::Vec3;

struct Colours {
    engine::Color body;
    engine::Color helmet;
};

// The models are drawn larger than the soldiers' bodies: the crowd reads better when the
// little figures touch.
constexpr float kSize = 1.35f;

// Soldiers cast no shadow into the sun's map, which hundreds of them would fill; each stands on a
// soft blob of shade instead, as crowds are drawn.
engine::MeshRenderer& Piece(engine::Scene& scene, engine::GameObject& model, const char* name, MeshShape shape,
                            Vec3 position, Vec3 scale, engine::Color color) {
    engine::MeshRenderer& piece = Part(scene, model, name, shape, position * kSize, scale * kSize, color);
    piece.castShadows = false;
    return piece;
}

void Blob(engine::Scene& scene, engine::GameObject& model) {
    FlatSprite(scene, model, "Shade", engine::SpriteShape::SoftCircle, 0.42f, 0.003f, palette::kShadow);
}

// Parts common to both sides: the head and the rifle held in front.
void HeadAndGun(engine::Scene& scene, engine::GameObject& model) {
    Piece(scene, model, "Head", MeshShape::LowSphere, {0, 0.38f, 0.01f}, {0.16f, 0.16f, 0.16f}, palette::kSkin);
    Piece(scene, model, "Gun", MeshShape::Box, {0.06f, 0.24f, 0.11f}, {0.04f, 0.045f, 0.24f}, palette::kGun);
}

void RoundSoldier(engine::Scene& scene, engine::GameObject& model, Colours c) {
    Piece(scene, model, "Body", MeshShape::LowCapsule, {0, 0.16f, 0}, {0.4f, 0.32f, 0.34f}, c.body);
    HeadAndGun(scene, model);
    Piece(scene, model, "Helmet", MeshShape::LowSphere, {0, 0.43f, -0.015f}, {0.15f, 0.08f, 0.15f}, c.helmet);
}

void SquareSoldier(engine::Scene& scene, engine::GameObject& model, Colours c) {
    Piece(scene, model, "Body", MeshShape::BeveledBox, {0, 0.16f, 0}, {0.2f, 0.3f, 0.16f}, c.body);
    HeadAndGun(scene, model);
    Piece(scene, model, "Helmet", MeshShape::LowCylinder, {0, 0.44f, -0.01f}, {0.15f, 0.04f, 0.15f}, c.helmet);
    Piece(scene, model, "Spike", MeshShape::LowCone, {0, 0.51f, -0.01f}, {0.08f, 0.12f, 0.08f}, c.helmet);
}

void Draw(engine::GameObject* object, engine::ParticleRenderMode mode, engine::SpriteShape sprite,
          engine::BlendMode blend, float lengthScale = 0.05f, engine::Color tint = engine::Color::White()) {
    if (!object) return;
    auto& look = object->AddComponent<engine::ParticleRenderer>();
    look.renderMode = mode;
    look.sprite = sprite;
    look.blend = blend;
    look.lengthScale = lengthScale;
    look.tint = tint;
}

}  // namespace

void AddPlayerSoldierLook(engine::Scene& scene, engine::GameObject& blueModel, engine::GameObject& greyModel) {
    // Each model stands on its own ring, so that the ring shrinks with the model when the soldier
    // dies; the soldier colours the ring of the model it shows.
    for (auto [model, colours] : {std::pair{&blueModel, Colours{palette::kPlayer, palette::kPlayerDark}},
                                  std::pair{&greyModel, Colours{palette::kUnassigned, palette::kUnassignedDark}}}) {
        Blob(scene, *model);
        RoundSoldier(scene, *model, colours);
        FlatSprite(scene, *model, "Marker", engine::SpriteShape::Ring, 0.3f, 0.006f, colours.body).lineWidth = 0.13f;
    }
}

void AddEnemySoldierLook(engine::Scene& scene, engine::GameObject& redModel) {
    Blob(scene, redModel);
    SquareSoldier(scene, redModel, {palette::kEnemy, palette::kEnemyDark});
    auto& marker =
        FlatSprite(scene, redModel, "Marker", engine::SpriteShape::RoundedSquare, 0.22f, 0.006f, palette::kEnemyDark);
    marker.transform().setLocalEulerAngles({0, 45, 0});
}

void StyleSoldierEffects(engine::ParticleSystem& muzzle, engine::ParticleSystem& tracer,
                         engine::ParticleSystem& death) {
    using Mode = engine::ParticleRenderMode;
    using Blend = engine::BlendMode;
    // Flashes and tracers are drawn blended rather than added: added light vanishes on the pale
    // floor. The tint turns the effects' yellow toward fire.
    constexpr engine::Color kFire{1.0f, 0.62f, 0.2f, 1};
    Draw(&muzzle.gameObject(), Mode::Billboard, engine::SpriteShape::SoftCircle, Blend::Transparent, 0.05f, kFire);
    Draw(&tracer.gameObject(), Mode::Stretched, engine::SpriteShape::SoftCircle, Blend::Transparent, 0.03f, kFire);
    Draw(&death.gameObject(), Mode::Billboard, engine::SpriteShape::Circle, Blend::Transparent);
}

void StyleFireworks(engine::Scene& scene, engine::GameObject& fireworks) {
    fireworks.transform().setLocalEulerAngles({-90, 0, 0});  // effects leave along forward: up
    Draw(&fireworks, engine::ParticleRenderMode::Stretched, engine::SpriteShape::SoftCircle,
         engine::BlendMode::Transparent, 0.06f, {1.0f, 0.75f, 0.1f, 1});
    // Bursts of confetti in more colours go off with it: they are its children, played with it.
    const engine::Color colours[] = {
        palette::kEnemy, palette::kPlayer, {0.3f, 0.85f, 0.4f, 1}, {0.95f, 0.45f, 0.85f, 1}};
    std::uint32_t seed = 11;
    for (const engine::Color c : colours) {
        engine::GameObject& object = scene.CreateObject("Confetti", &fireworks);
        auto& burst = OneShot(object, {.count = 14,
                                       .speed = 3.5f,
                                       .lifetime = 1.1f,
                                       .startSize = 0.14f,
                                       .endSize = 0.06f,
                                       .startColor = c,
                                       .endColor = c.WithAlpha(0),
                                       .angle = 45,
                                       .gravity = {0, -5, 0}});
        burst.duration = 1.2f;
        burst.bursts.push_back({0.35f, 10});
        burst.randomSeed = seed++;
        Draw(&object, engine::ParticleRenderMode::Billboard, engine::SpriteShape::Square,
             engine::BlendMode::Transparent);
    }
}

void StyleCounter(engine::TextLabel3D& label) {
    label.fontSize = 0.55f;
    label.color = palette::kCounterText;
    label.outlineColor = palette::kCounterOutline;
    label.outlineWidth = 0.1f;
}

}  // namespace Quillmarch::content
