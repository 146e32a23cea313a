/*
 * Small builders from which the looks of soldiers and effects are assembled. The model helpers
 * create a child through Placed, attach a renderer and return it, so that callers can adjust what
 * the parameters leave out, such as shadows or line width. OneShot instead adds its particle
 * system to an object that already exists.
 */
#include "content/looks/ModelParts.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace Quillmarch::content {

namespace {
// Position and angles are local, so a part follows its parent when that moves, turns or shrinks.
engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec3 position,
                           engine::Vec3 euler) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    object.transform().setLocalPosition(position);
    object.transform().setLocalEulerAngles(euler);
    return object;
}
}  // namespace

engine::MeshRenderer& Part(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::MeshShape shape,
                           engine::Vec3 position, engine::Vec3 scale, engine::Color color, engine::Vec3 euler) {
    engine::GameObject& object = Placed(scene, parent, name, position, euler);
    object.transform().setLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.shape = shape;
    renderer.material.color = color;
    return renderer;
}

// There is no scale parameter: the mesh has to come in its final size relative to the parent. The
// pointer is shared, so several parts can use one mesh.
engine::MeshRenderer& Part(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           std::shared_ptr<const engine::Mesh> mesh, engine::Vec3 position, engine::Color color,
                           engine::Vec3 euler) {
    engine::GameObject& object = Placed(scene, parent, name, position, euler);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material.color = color;
    return renderer;
}

// With a rate of zero, particles come only from the burst at time 0. Callers may extend the
// result: StyleFireworks appends a second burst at 0.35 s and lengthens the duration to 1.2 s.
engine::ParticleSystem& OneShot(engine::GameObject& object, const OneShotEffect& e) {
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.duration = e.lifetime;
    effect.rateOverTime = 0;
    effect.bursts = {{0.0f, e.count}};
    effect.startSpeed = e.speed;
    effect.startLifetime = e.lifetime;
    effect.startSize = e.startSize;
    effect.endSize = e.endSize;
    effect.startColor = e.startColor;
    effect.endColor = e.endColor;
    effect.shapeAngle = e.angle;
    effect.gravity = e.gravity;
    // Effects stay where they went off when their object moves on.
    effect.simulationSpace = engine::ParticleSimulationSpace::World;
    return effect;
}

// Heights should differ between sprites that overlap, or they would lie in one plane: a soldier's
// shade is at 0.003 and its marker at 0.006.
engine::SpriteRenderer& FlatSprite(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                   engine::SpriteShape shape, float size, float height, engine::Color color) {
    engine::GameObject& object = Placed(scene, parent, name, {0, height, 0}, {});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = shape;
    sprite.size = {size, size};
    sprite.material.color = color;
    return sprite;
}

}  // namespace Quillmarch::content
