#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Layers.h"

class b2Body;
class b2World;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggers { UseWorldSetting, Collide, Ignore };

// The first collider a ray met. Valid during the frame it was cast in: hold a Handle to keep the
// collider for longer.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    // On the ground plane, facing back toward the ray's origin.
    Vec3 normal;
    // Along the ray, from its origin.
    float distance = 0.0f;

    Transform& transform() const;
};

// The physics of one scene, on Box2D. The world's X/Z ground plane is Box2D's x/y plane; heights
// are ignored, so a collider is an infinitely tall column and a ray sees only its ground track.
//
// Colliders and rigid bodies join the world when they are enabled and leave it when disabled or
// destroyed. Their Box2D bodies are built lazily, at the next step or query, so a component's
// fields may be set right after AddComponent. Colliders without a Rigidbody on their object are
// static and follow their transform: code may move them freely. Rigid bodies write their pose back
// into the transform after each step; a transform moved by code teleports its body.
//
// Triggers: every trigger collider reports each other collider it starts to overlap (enter) and
// stops overlapping (exit), once per overlap, whatever the two bodies' kinds, to the enabled
// components of both objects, after the step. Colliders on one object or one Rigidbody never
// trigger each other. A pair whose collider was disabled or deactivated exits at the next step; a
// pair whose collider was destroyed ends silently, since there is nothing left to hand over.
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Rays report trigger colliders unless the query says otherwise.
    bool queriesHitTriggers = true;

    // One fixed step: sync colliders moved by code, apply the forces added since the last step,
    // integrate, write body poses back, then deliver trigger enters and exits.
    void Step(float seconds);

    // The closest collider on the layers of `mask` that the ray crosses within `maxDistance`.
    // A collider that contains the origin is not hit. A direction without a ground-plane part
    // (straight up or zero) hits nothing.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = Layers::DefaultRaycastMask(),
                                      QueryTriggers triggers = QueryTriggers::UseWorldSetting);

    // The layer collision matrix: which layers' colliders push each other and trigger each other.
    // Every pair collides until told otherwise. Layers are 0..31; others are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layers that collide with `layer`.
    LayerMask CollisionMask(int layer) const;

    // Makes Box2D match the scene now (steps and rays do it themselves).
    void SyncTransforms();

    // Number of colliders and rigid bodies in the world.
    std::size_t colliderCount() const;
    std::size_t rigidbodyCount() const;

    b2World& box2d();

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Colliders of `object` in this world, in the order they joined it; valid until the next call.
    const std::vector<Collider*>& CollidersOf(const GameObject& object);
    void CloseGaps();
    void MarkMassDirty(Rigidbody& body);
    // A body turned kinematic or dynamic: the lists a query's sync walks may have changed.
    void BodyKindChanged();
    void ListQueried();
    // `beforeStep`: only for the sync right before a step, which leaves out turns that change
    // nothing (the step makes up for them) and hands each body the forces added since the last.
    void SyncBodies(bool includeDynamic, bool beforeStep = false);
    void SyncRigidbody(Rigidbody& body, bool includeDynamic, bool leaveTurns);
    bool TurnChangesNothing(b2Body& body) const;
    void SyncCollider(Collider& collider, bool includeDynamic);
    void BuildFixture(Collider& collider, Rigidbody* owner);
    void DropFixture(Collider& collider);
    void UpdateMass(Rigidbody& body);
    void WriteBack();
    // Finds this step's trigger overlaps, then tells the enters and exits.
    void UpdateTriggers();
    void FindTriggerOverlaps();

    std::unique_ptr<Impl> _impl;
    std::array<LayerMask, 32> _collisionMatrix;
};

}  // namespace engine
