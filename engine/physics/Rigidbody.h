#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

// A moving body on the ground plane, carrying the colliders of its object. Dynamic by default
// (moved by forces and velocity); kinematic bodies move only by the velocity they are given.
// Velocities and forces are three-dimensional with Y ignored (and read back as 0).
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    // Slows the body by this fraction of its speed per second: a constant force F gives the
    // terminal speed F / (mass * linearDamping).
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool isKinematic() const { return _kinematic; }
    void setKinematic(bool kinematic);
    // Keeps the body from turning; its rotation then follows the transform.
    bool freezeRotation = false;

    // A continuous force, in newtons, acting over the next physics step. Forces added before a
    // step add up and are cleared by it. A force that does not `wake` a sleeping body is dropped
    // with it; any waking force of the step wakes it.
    void AddForce(Vec3 force, bool wake = true);
    // The force waiting for the next step.
    Vec3 pendingForce() const { return _force; }

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    // World position of the body (the same as its transform's).
    Vec3 position() const;
    // Teleports the body and its transform at once.
    void setPosition(Vec3 position);
    // Moves the body to `position` at once, as setPosition; contacts catch up at the next step.
    void MovePosition(Vec3 position) { setPosition(position); }

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    std::size_t _worldIndex = 0;  // place in the world's list
    Vec3 _force{};
    bool _forceWakes = false;
    Vec3 _velocity{};  // kept while no Box2D body exists yet
    bool _kinematic = false;
    bool _massDirty = false;  // set through the world, which counts the bodies waiting
    float _builtMass = 0.0f;
    // Pose last written into the transform (or read from it), to notice code moving it.
    float _poseX = 0.0f, _poseZ = 0.0f, _poseAngle = 0.0f;
    // The ground angle of the rotation last read, kept while that rotation stays the same to the bit.
    Quat _angleOf{};
    float _groundAngle = 0.0f;
    bool _groundAngleKnown = false;
};

}  // namespace engine
