#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The ground-plane shape a collider asks the world for, in its object's local units.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    float radius = 0.0f;
    float halfX = 0.0f;  // box half extents along local X and Z
    float halfZ = 0.0f;
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A physics shape on its object. With an enabled Rigidbody on the same object it moves with that
// body; otherwise it is static and follows its transform. The object's layer decides which rays
// see it and which layers it collides with. Fields may change at any time; the world picks them
// up at the next step or query.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/OnTriggerExit) and pushes nothing.
    bool isTrigger = false;
    // Offset of the shape from the object's position, in local units (Y is ignored).
    Vec3 center{};

    // The Rigidbody this collider moves with, or null while it is static or not in the world.
    Rigidbody* attachedRigidbody() const { return _rigidbody; }
    // True once the world has built this collider (after the first step or query while enabled).
    bool inWorld() const { return _fixture != nullptr; }

    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;  // set while enabled; the world outlives its scene's components
    std::uint64_t _id = 0;           // unique in the world, for trigger pairs
    std::size_t _worldIndex = 0;     // place in the world's list
    b2Fixture* _fixture = nullptr;
    int _proxyId = -1;              // the fixture's box in Box2D's broad phase
    b2Body* _staticBody = nullptr;  // own body while no Rigidbody carries the collider
    Rigidbody* _rigidbody = nullptr;
    // What the fixture was built from, to tell when to rebuild it.
    ColliderShape _builtShape;
    Vec3 _builtCenter;
    Vec3 _builtScale;
    bool _builtTrigger = false;
    int _builtLayer = 0;
    // Pose of the static body, to move it only when the transform moved.
    float _poseX = 0.0f, _poseZ = 0.0f, _poseAngle = 0.0f;
};

}  // namespace engine
