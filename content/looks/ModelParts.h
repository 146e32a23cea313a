#pragma once

#include <memory>

#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace Quillmarch::content {

// One visible part of a model: a child object named `name` under `parent`, with a mesh renderer.
engine::MeshRenderer& Part(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::MeshShape shape,
                           engine::Vec3 position, engine::Vec3 scale, engine::Color color, engine::Vec3 euler = {});
// The same with a mesh of its own instead of a built-in shape.
engine::MeshRenderer& Part(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           std::shared_ptr<const engine::Mesh> mesh, engine::Vec3 position, engine::Color color,
                           engine::Vec3 euler = {});
// A particle effect on `object` that plays once, when told, throwing `count` particles in a cone
// of `angle` degrees about its forward axis; size and colour go from start to end.
struct OneShotEffect {
    int count = 10;
    float speed = 1;
    float lifetime = 1;
    float startSize = 0.1f;
    float endSize = 0.05f;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::Clear();
    float angle = 180;
    engine::Vec3 gravity{};
};
engine::ParticleSystem& OneShot(engine::GameObject& object, const OneShotEffect& effect);

// A flat shape lying on `parent` at `height`, facing up.
engine::SpriteRenderer& FlatSprite(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                   engine::SpriteShape shape, float size, float height, engine::Color color);

}  // namespace Quillmarch::content
