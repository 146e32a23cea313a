#pragma once

#include <memory>

#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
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
// A flat shape lying on `parent` at `height`, facing up.
engine::SpriteRenderer& FlatSprite(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                   engine::SpriteShape shape, float size, float height, engine::Color color);

}  // namespace Quillmarch::content
