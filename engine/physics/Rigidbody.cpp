/*
 * Ties a component to the physics world while it is enabled, and translates between the engine's
 * X/Z ground plane and Box2D's x/y. The Box2D body may be missing, so calls also work without one:
 * velocity falls back to the stored value, while position comes from the transform either way.
 * Forces only gather here, and their Y is dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (!_world) scene().physics().Add(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (_world) _world->BodyKindChanged();
}

void Rigidbody::AddForce(Vec3 force, bool wake) {
    _force.x += force.x;
    _force.z += force.z;
    _forceWakes = _forceWakes || wake;
}

Vec3 Rigidbody::velocity() const {
    if (!_body) return _velocity;
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, 0.0f, v.y};
}

void Rigidbody::setVelocity(Vec3 velocity) {
    _velocity = {velocity.x, 0.0f, velocity.z};
    if (_body) _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(Vec3 position) {
    transform().setPosition(position);
    if (!_body) return;
    _body->SetTransform(b2Vec2(position.x, position.z), _body->GetAngle());
    _body->SetAwake(true);
    // Recording the new place keeps this move from looking like other code having moved the
    // transform.
    _poseX = position.x;
    _poseZ = position.z;
}

bool Rigidbody::IsSleeping() const { return _body && !_body->IsAwake(); }

void Rigidbody::WakeUp() {
    if (_body) _body->SetAwake(true);
}

}  // namespace engine
