/*
 * Joins the scene's physics world on enable and leaves it on disable or destruction, with `_world`
 * preventing a repeat.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::OnEnable() {
    if (!_world) scene().physics().Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

}  // namespace engine
