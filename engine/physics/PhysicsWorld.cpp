#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/BitCast.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixturesOverlap.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlaps.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/IsExactly.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 57.2957795f;
// Moves smaller than this are rounding, not code moving an object.
constexpr float kPoseEpsilon = 1e-4f;
// Box2D cannot build shapes of zero size (a collider whose object was scaled to nothing).
constexpr float kMinExtent = 1e-3f;
constexpr float kMaxRayLength = 1e4f;

LayerMask LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

Collider& ColliderOf(b2Fixture* fixture) { return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

// Box2D fills its table of contact kinds on the first contact any world makes, without a lock.
// Making that first contact once in the process, before any game's world exists, leaves the table
// only ever read, so games may step their worlds on several threads.
void FillContactTable() {
    static std::once_flag once;
    std::call_once(once, [] {
        b2World world(b2Vec2(0.0f, 0.0f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
        world.Step(0.02f, 1, 1);
    });
}

// Box2D's angle of the object's local X axis on the ground plane (world X is Box2D x, world Z is y).
float GroundAngle(Quat rotation) {
    const Vec3 right = rotation * Vec3::Right();
    return std::atan2(right.z, right.x);
}

float GroundAngle(const Transform& t) { return GroundAngle(t.rotation()); }

// To the bit, so that -0 and +0, which turn the arc tangent's answer about, count as different.
bool SameBits(Quat a, Quat b) {
    auto bits = [](float f) { return BitCast<std::uint32_t>(f); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z) && bits(a.w) == bits(b.w);
}

// The object's first Rigidbody, as GetComponent would find it; Rigidbody is final, so comparing the
// dynamic type answers the same without a dynamic_cast per collider per step.
Rigidbody* RigidbodyOf(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (IsExactly<Rigidbody>(c.get())) return static_cast<Rigidbody*>(c.get());
    }
    return nullptr;
}

bool Moved(float x, float z, float angle, float px, float pz, float pangle) {
    return std::fabs(x - px) > kPoseEpsilon || std::fabs(z - pz) > kPoseEpsilon ||
           std::fabs(angle - pangle) > kPoseEpsilon;
}

// The fixture's box in the broad phase, which Box2D does not hand out.
int ProxyOf(const b2World& world, const b2Fixture& fixture) {
    struct Finder {
        bool QueryCallback(std::int32_t id) {
            if (static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(id))->fixture != &fixture) return true;
            found = id;
            return false;
        }
        const b2BroadPhase& broadPhase;
        const b2Fixture& fixture;
        int found = -1;
    } finder{world.GetContactManager().m_broadPhase, fixture};
    finder.broadPhase.Query(&finder, fixture.GetAABB(0));
    return finder.found;
}

class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld& world) : _world(world) {}

    // Triggers are tested by the world itself after each step, so Box2D keeps no contacts for them.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return (_world.CollisionMask(ColliderOf(a).gameObject().layer()) &
                LayerBit(ColliderOf(b).gameObject().layer())) != 0;
    }

private:
    const PhysicsWorld& _world;
};

class ClosestHit final : public b2RayCastCallback {
public:
    ClosestHit(LayerMask mask, bool hitTriggers) : _mask(mask), _hitTriggers(hitTriggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override {
        Collider& c = ColliderOf(fixture);
        if (!(_mask & LayerBit(c.gameObject().layer()))) return -1.0f;
        if (fixture->IsSensor() && !_hitTriggers) return -1.0f;
        collider = &c;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;
    }

    Collider* collider = nullptr;
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;

private:
    LayerMask _mask;
    bool _hitTriggers;
};

}  // namespace

Transform& RaycastHit::transform() const { return collider->transform(); }

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsWorld& owner) : filter(owner) {
        world.SetContactFilter(&filter);
        // Nothing here moves far enough in a step to pass through anything: continuous collision
        // would only walk every contact each step to find no impact.
        world.SetContinuousPhysics(false);
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
    LayerFilter filter;
    // Enabled, in the order they joined. One that leaves leaves a null behind until the next sync
    // closes the gaps, so that a crowd leaving costs no shifting of the rest per member.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::size_t colliderGaps = 0;
    std::size_t bodyGaps = 0;
    // Kept so that finding one object's colliders allocates nothing once warm.
    std::vector<Collider*> objectColliders;
    TriggerOverlaps triggers;
    std::uint64_t nextId = 1;
    bool refilter = false;
    // Box2D looks for new contacts at the start of a step only when told to, which any teleport
    // does. When a proxy was touched (a layer or body type changed) and the only teleports were
    // turns left out, one of them is made after all, so the touched proxy's contacts still begin
    // with the step.
    bool proxiesTouched = false;
    Rigidbody* turnedInPlace = nullptr;
    // What the sync before a query visits, in world order: bodies not built yet or kinematic, and
    // colliders riding no body or a kinematic one. A ray is cast several times a frame, and the
    // soldiers' bodies it would pass over are most of the world. Listed again after any change.
    std::vector<Rigidbody*> queryBodies;
    std::vector<Collider*> queryColliders;
    bool queryListsStale = true;
    // Bodies whose mass waits to be set again: the syncs walk the bodies for them only when some do.
    std::size_t massesDirty = 0;
};

PhysicsWorld::PhysicsWorld() : _impl((FillContactTable(), std::make_unique<Impl>(*this))) {
    _collisionMatrix.fill(Layers::kAll);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; let any that did not forget it.
    for (Collider* c : _impl->colliders) {
        if (!c) continue;
        c->_world = nullptr;
        c->_fixture = nullptr;
        c->_staticBody = nullptr;
        c->_rigidbody = nullptr;
    }
    for (Rigidbody* b : _impl->bodies) {
        if (!b) continue;
        b->_world = nullptr;
        b->_body = nullptr;
    }
}

b2World& PhysicsWorld::box2d() { return _impl->world; }
std::size_t PhysicsWorld::colliderCount() const { return _impl->colliders.size() - _impl->colliderGaps; }
std::size_t PhysicsWorld::rigidbodyCount() const { return _impl->bodies.size() - _impl->bodyGaps; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int row, int col) {
        LayerMask& m = _collisionMatrix[static_cast<std::size_t>(row)];
        m = ignore ? (m & ~LayerBit(col)) : (m | LayerBit(col));
    };
    set(a, b);
    set(b, a);
    _impl->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32) return false;
    return (_collisionMatrix[static_cast<std::size_t>(a)] & LayerBit(b)) == 0 && LayerBit(b) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return (layer >= 0 && layer < 32) ? _collisionMatrix[static_cast<std::size_t>(layer)] : 0u;
}

void PhysicsWorld::Add(Collider& collider) {
    _impl->queryListsStale = true;
    if (collider._id == 0) collider._id = _impl->nextId++;
    collider._world = this;
    collider._worldIndex = _impl->colliders.size();
    _impl->colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    DropFixture(collider);
    _impl->colliders[collider._worldIndex] = nullptr;
    ++_impl->colliderGaps;
    collider._world = nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
    _impl->queryListsStale = true;
    body._world = this;
    body._worldIndex = _impl->bodies.size();
    _impl->bodies.push_back(&body);
    // Colliders of the object move onto the new body at the next sync.
    for (Collider* c : CollidersOf(body.gameObject())) DropFixture(*c);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    // A collider rides only a body of its own object.
    for (Collider* c : CollidersOf(body.gameObject())) {
        if (c->_rigidbody == &body) DropFixture(*c);
    }
    if (body._body) {
        const b2Vec2 v = body._body->GetLinearVelocity();
        body._velocity = {v.x, 0.0f, v.y};
        _impl->world.DestroyBody(body._body);
        body._body = nullptr;
    }
    if (std::exchange(body._massDirty, false)) --_impl->massesDirty;
    _impl->queryListsStale = true;
    _impl->bodies[body._worldIndex] = nullptr;
    ++_impl->bodyGaps;
    body._world = nullptr;
}

const std::vector<Collider*>& PhysicsWorld::CollidersOf(const GameObject& object) {
    std::vector<Collider*>& found = _impl->objectColliders;
    found.clear();
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c && c->_world == this) found.push_back(c);
    }
    // In the order they joined the world, as a walk through the world's list would meet them.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->_worldIndex < b->_worldIndex; });
    return found;
}

void PhysicsWorld::CloseGaps() {
    if (_impl->colliderGaps > 0) {
        std::erase(_impl->colliders, nullptr);
        for (std::size_t i = 0; i < _impl->colliders.size(); ++i) _impl->colliders[i]->_worldIndex = i;
        _impl->colliderGaps = 0;
    }
    if (_impl->bodyGaps > 0) {
        std::erase(_impl->bodies, nullptr);
        for (std::size_t i = 0; i < _impl->bodies.size(); ++i) _impl->bodies[i]->_worldIndex = i;
        _impl->bodyGaps = 0;
    }
}

void PhysicsWorld::MarkMassDirty(Rigidbody& body) {
    if (!std::exchange(body._massDirty, true)) ++_impl->massesDirty;
}

void PhysicsWorld::BodyKindChanged() { _impl->queryListsStale = true; }

void PhysicsWorld::ListQueried() {
    _impl->queryBodies.clear();
    for (Rigidbody* rb : _impl->bodies) {
        if (!rb->_body || rb->_kinematic) _impl->queryBodies.push_back(rb);
    }
    _impl->queryColliders.clear();
    for (Collider* c : _impl->colliders) {
        if (!c->_rigidbody || c->_rigidbody->_kinematic) _impl->queryColliders.push_back(c);
    }
    _impl->queryListsStale = false;
}

void PhysicsWorld::DropFixture(Collider& collider) {
    _impl->queryListsStale = true;
    if (collider._fixture) {
        if (collider._rigidbody) MarkMassDirty(*collider._rigidbody);
        collider._fixture->GetBody()->DestroyFixture(collider._fixture);
        collider._fixture = nullptr;
    }
    if (collider._staticBody) {
        _impl->world.DestroyBody(collider._staticBody);
        collider._staticBody = nullptr;
    }
    collider._rigidbody = nullptr;
}

void PhysicsWorld::BuildFixture(Collider& collider, Rigidbody* owner) {
    DropFixture(collider);
    Transform& t = collider.transform();
    const Vec3 scale = t.lossyScale();
    const ColliderShape shape = collider.Shape();
    const b2Vec2 offset(collider.center.x * scale.x, collider.center.z * scale.z);

    b2Body* body = nullptr;
    if (owner) {
        body = owner->_body;
        MarkMassDirty(*owner);
    } else {
        const Vec3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.z);
        def.angle = GroundAngle(t);
        body = _impl->world.CreateBody(&def);
        collider._staticBody = body;
        collider._poseX = p.x;
        collider._poseZ = p.z;
        collider._poseAngle = def.angle;
    }

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
        const float s = std::max(std::fabs(scale.x), std::fabs(scale.z));
        circle.m_radius = std::max(shape.radius * s, kMinExtent);
        circle.m_p = offset;
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(shape.halfX * std::fabs(scale.x), kMinExtent),
                     std::max(shape.halfZ * std::fabs(scale.z), kMinExtent), offset, 0.0f);
        def.shape = &box;
    }
    def.density = 1.0f;
    def.isSensor = collider.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider._fixture = body->CreateFixture(&def);
    // Only a circle riding a body is ever asked about (a soldier turning in place).
    const bool circleOnBody = owner && shape.kind == ColliderShape::Kind::Circle;
    collider._proxyId = circleOnBody ? ProxyOf(_impl->world, *collider._fixture) : -1;
    collider._rigidbody = owner;
    collider._builtShape = shape;
    collider._builtCenter = collider.center;
    collider._builtScale = scale;
    collider._builtTrigger = collider.isTrigger;
    collider._builtLayer = collider.gameObject().layer();
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
    if (std::exchange(body._massDirty, false)) --_impl->massesDirty;
    body._builtMass = body.mass;
    if (body._body->GetType() != b2_dynamicBody) return;
    body._body->ResetMassData();
    b2MassData md;
    body._body->GetMassData(&md);
    const float mass = std::max(body.mass, 1e-4f);
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass;
    body._body->SetMassData(&md);
}

// A soldier turning on the spot changes its transform's angle. Teleporting its body to its own
// place at that angle changes nothing Box2D computes when the body cannot turn and carries only
// circles about its centre, as long as the teleport would leave each circle's broad-phase box as
// it is; the test below is the one Box2D makes for a move of no distance.
bool PhysicsWorld::TurnChangesNothing(b2Body& body) const {
    if (!body.IsFixedRotation()) return false;
    const b2BroadPhase& broadPhase = _impl->world.GetContactManager().m_broadPhase;
    const b2Vec2 p = body.GetPosition();
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_circle) return false;
        const auto& circle = *static_cast<const b2CircleShape*>(f->GetShape());
        const int proxy = reinterpret_cast<const Collider*>(f->GetUserData().pointer)->_proxyId;
        if (circle.m_p.x != 0.0f || circle.m_p.y != 0.0f || proxy < 0) return false;
        b2AABB aabb;
        aabb.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
        aabb.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
        const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
        b2AABB huge;
        huge.lowerBound = aabb.lowerBound - r - 4.0f * r;
        huge.upperBound = aabb.upperBound + r + 4.0f * r;
        const b2AABB& tree = broadPhase.GetFatAABB(proxy);
        if (!tree.Contains(aabb) || !huge.Contains(tree)) return false;
    }
    return true;
}

void PhysicsWorld::SyncRigidbody(Rigidbody& rb, bool includeDynamic, bool leaveTurns) {
    Transform& t = rb.transform();
    const b2BodyType type = rb._kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (!rb._body) {
        const Vec3 p = t.position();
        b2BodyDef def;
        def.type = type;
        def.position.Set(p.x, p.z);
        def.angle = GroundAngle(t);
        def.linearVelocity.Set(rb._velocity.x, rb._velocity.z);
        def.linearDamping = rb.linearDamping;
        def.angularDamping = rb.angularDamping;
        def.fixedRotation = rb.freezeRotation;
        rb._body = _impl->world.CreateBody(&def);
        rb._poseX = p.x;
        rb._poseZ = p.z;
        rb._poseAngle = def.angle;
        MarkMassDirty(rb);
        _impl->queryListsStale = true;
        return;
    }
    if (type == b2_dynamicBody && !includeDynamic) return;
    b2Body& body = *rb._body;
    if (body.GetType() != type) {
        body.SetType(type);
        _impl->proxiesTouched = true;
        MarkMassDirty(rb);
    }
    if (body.GetLinearDamping() != rb.linearDamping) body.SetLinearDamping(rb.linearDamping);
    if (body.GetAngularDamping() != rb.angularDamping) body.SetAngularDamping(rb.angularDamping);
    if (body.IsFixedRotation() != rb.freezeRotation) body.SetFixedRotation(rb.freezeRotation);
    if (rb.mass != rb._builtMass) MarkMassDirty(rb);
    const Vec3 p = t.position();
    // Soldiers keep their facing for many steps: the angle is worked out again only when it turns.
    if (const Quat r = t.rotation(); !rb._groundAngleKnown || !SameBits(r, rb._angleOf)) {
        rb._angleOf = r;
        rb._groundAngle = GroundAngle(r);
        rb._groundAngleKnown = true;
    }
    const float angle = rb._groundAngle;
    if (Moved(p.x, p.z, angle, rb._poseX, rb._poseZ, rb._poseAngle)) {
        const bool inPlace = leaveTurns && p.x == body.GetPosition().x && p.z == body.GetPosition().y;
        if (inPlace && TurnChangesNothing(body)) {
            _impl->turnedInPlace = &rb;
        } else {
            body.SetTransform(b2Vec2(p.x, p.z), angle);
        }
        body.SetAwake(true);
        rb._poseX = p.x;
        rb._poseZ = p.z;
        rb._poseAngle = angle;
    }
}

void PhysicsWorld::SyncCollider(Collider& c, bool includeDynamic) {
    if (c._rigidbody && !includeDynamic && !c._rigidbody->_kinematic) return;
    Transform& t = c.transform();
    const Vec3 scale = t.lossyScale();
    // The body a collider rides changes only when a body of its object joins or leaves the world,
    // and both drop its fixture; while it has one, its body is still the one it was built on.
    const bool rebuild = !c._fixture || c.Shape() != c._builtShape || !(c.center == c._builtCenter) ||
                         !(scale == c._builtScale) || c.isTrigger != c._builtTrigger;
    if (rebuild) {
        Rigidbody* owner = RigidbodyOf(c.gameObject());
        if (owner && (owner->_world != this || !owner->_body)) owner = nullptr;
        BuildFixture(c, owner);
        return;
    }
    if (c._staticBody) {
        const Vec3 p = t.position();
        const float angle = GroundAngle(t);
        if (Moved(p.x, p.z, angle, c._poseX, c._poseZ, c._poseAngle)) {
            c._staticBody->SetTransform(b2Vec2(p.x, p.z), angle);
            c._staticBody->SetAwake(true);
            c._poseX = p.x;
            c._poseZ = p.z;
            c._poseAngle = angle;
        }
    }
    const int layer = c.gameObject().layer();
    if (layer != c._builtLayer) {
        c._builtLayer = layer;
        c._fixture->Refilter();
        _impl->proxiesTouched = true;
    }
}

void PhysicsWorld::SyncBodies(bool includeDynamic, bool beforeStep) {
    CloseGaps();
    if (includeDynamic) {
        for (Rigidbody* rb : _impl->bodies) {
            SyncRigidbody(*rb, true, beforeStep);
            // The step's forces go in here, while the body is at hand: nothing below reads or clears them.
            if (!beforeStep) continue;
            if (rb->_body && (rb->_force.x != 0.0f || rb->_force.z != 0.0f)) {
                rb->_body->ApplyForceToCenter(b2Vec2(rb->_force.x, rb->_force.z), rb->_forceWakes);
            }
            rb->_force = {};
            rb->_forceWakes = false;
        }
        for (Collider* c : _impl->colliders) SyncCollider(*c, true);
    } else {
        // A query leaves built dynamic bodies and their colliders to the step.
        if (_impl->queryListsStale) ListQueried();
        for (Rigidbody* rb : _impl->queryBodies) SyncRigidbody(*rb, false, false);
        for (Collider* c : _impl->queryColliders) SyncCollider(*c, false);
    }
    if (_impl->massesDirty > 0) {
        for (Rigidbody* rb : _impl->bodies) {
            if (rb->_massDirty) UpdateMass(*rb);
        }
    }
    if (_impl->refilter) {
        _impl->refilter = false;
        for (Collider* c : _impl->colliders) {
            if (c->_fixture) c->_fixture->Refilter();
        }
        _impl->proxiesTouched = true;
    }
}

void PhysicsWorld::SyncTransforms() { SyncBodies(true); }

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : _impl->bodies) {
        b2Body* body = rb->_body;
        if (!body || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = body->GetPosition();
        t.setPosition({p.x, t.position().y, p.y});
        rb->_poseX = p.x;
        rb->_poseZ = p.y;
        if (!rb->freezeRotation) {
            const Vec3 e = t.eulerAngles();
            t.setRotation(Quat::Euler(e.x, -body->GetAngle() * kRadToDeg, e.z));
            rb->_poseAngle = body->GetAngle();
        }
    }
}

void PhysicsWorld::Step(float seconds) {
    SyncBodies(true, true);
    if (Rigidbody* turned = std::exchange(_impl->turnedInPlace, nullptr); turned && _impl->proxiesTouched) {
        turned->_body->SetTransform(turned->_body->GetPosition(), turned->_poseAngle);
    }
    if (seconds > 0.0f) {
        _impl->world.Step(seconds, kVelocityIterations, kPositionIterations);
        _impl->proxiesTouched = false;
    }
    WriteBack();
    UpdateTriggers();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    const Vec3 d = direction.Normalized();
    const float length = std::min(maxDistance, kMaxRayLength);
    if (!(length > 0.0f) || d.x * d.x + d.z * d.z < 1e-12f) return std::nullopt;
    SyncBodies(false);
    const bool hitTriggers =
        triggers == QueryTriggers::UseWorldSetting ? queriesHitTriggers : triggers == QueryTriggers::Collide;
    ClosestHit callback(mask, hitTriggers);
    const b2Vec2 from(origin.x, origin.z);
    const b2Vec2 to(origin.x + d.x * length, origin.z + d.z * length);
    _impl->world.RayCast(&callback, from, to);
    if (!callback.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.collider;
    hit.distance = callback.fraction * length;
    hit.point = origin + d * hit.distance;
    hit.normal = {callback.normal.x, 0.0f, callback.normal.y};
    return hit;
}

void PhysicsWorld::UpdateTriggers() {
    CloseGaps();
    FindTriggerOverlaps();
    _impl->triggers.TellChanges();
}

void PhysicsWorld::FindTriggerOverlaps() {
    TriggerOverlaps& found = _impl->triggers;
    found.Clear();
    for (Collider* trigger : _impl->colliders) {
        if (!trigger->isTrigger || !trigger->_fixture) continue;
        b2Fixture* tf = trigger->_fixture;
        const LayerMask mask = CollisionMask(trigger->gameObject().layer());
        auto test = [&](b2Fixture* of) {
            if (of == tf || of->GetBody() == tf->GetBody()) return;
            Collider& other = ColliderOf(of);
            if (&other.gameObject() == &trigger->gameObject()) return;
            if (!(mask & LayerBit(other.gameObject().layer()))) return;
            if (!FixturesOverlap(*tf, *of)) return;
            found.Add(*trigger, trigger->_id, other, other._id);
        };
        struct Query final : b2QueryCallback {
            explicit Query(decltype(test)& f) : fn(f) {}
            bool ReportFixture(b2Fixture* f) override {
                fn(f);
                return true;
            }
            decltype(test)& fn;
        } query(test);
        _impl->world.QueryAABB(&query, tf->GetAABB(0));
    }
}

}  // namespace engine
