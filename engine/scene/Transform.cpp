/*
 * Computes world poses and matrices from local values on demand, caching both. A cached value here
 * rests on a cached one in the parent, which notes in _childCached that a child has used it.
 * Invalidate relies on both facts to stop early. World setters convert through the parent's pose
 * and store only local values.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Vec3 Divide(Vec3 a, Vec3 b) {
    // A divisor of nearly zero gives 0 instead of infinity, so points under a flattened parent
    // stay finite.
    auto safe = [](float n, float d) { return std::fabs(d) < 1e-12f ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> out;
    for (GameObject* c : _owner.children()) out.push_back(&c->transform());
    return out;
}

int Transform::childCount() const { return static_cast<int>(_owner.children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto kids = _owner.children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    for (GameObject* c : _owner.children()) {
        if (c->name() == name) return &c->transform();
    }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    _owner.SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

const Transform::WorldPose& Transform::world() const {
    if (_worldValid) return _world;
    if (const Transform* p = parent()) {
        const WorldPose& pw = p->world();
        p->_childCached = true;
        // Scale, then rotate, then move: under an unrotated parent at x 1 with scale 2, a local x
        // of 3 lands at 7.
        _world.position = pw.position + pw.rotation * Vec3::Scale(pw.scale, _localPosition);
        _world.rotation = (pw.rotation * _localRotation).Normalized();
        // Scales multiply axis by axis, which ignores the skew that a rotated child gets under an
        // uneven parent scale; the matrix below keeps it.
        _world.scale = Vec3::Scale(pw.scale, _localScale);
    } else {
        _world = {_localPosition, _localRotation, _localScale};
    }
    _worldValid = true;
    return _world;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (_matrixValid) return _matrix;
    const Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    const Transform* p = parent();
    _matrix = p ? p->localToWorldMatrix() * local : local;
    if (p) p->_childCached = true;
    _matrixValid = true;
    return _matrix;
}

void Transform::Invalidate() {
    // With nothing cached here, no descendant can hold a cache built on it, so the subtree is
    // skipped.
    if (!_worldValid && !_matrixValid) return;
    _worldValid = false;
    _matrixValid = false;
    // No child has read this pose since the last clearing, so there is nothing to clear below.
    if (!_childCached) return;
    _childCached = false;
    for (const auto& child : _owner._children) child->_transform.Invalidate();
}

// A root's world pose is its local one, so it is answered without filling the cache.
Vec3 Transform::position() const { return parent() ? world().position : _localPosition; }

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const { return parent() ? world().rotation : _localRotation; }

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // Takes the parent's turn out first: a world yaw of 120 degrees under a parent at 90 is stored
    // as 30.
    _localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized();
    Invalidate();
}

Vec3 Transform::lossyScale() const { return parent() ? world().scale : _localScale; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const WorldPose& w = world();
    return w.position + w.rotation * Vec3::Scale(w.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order: with position x 10, scale 2 and no rotation, world x
    // 14 becomes 2.
    return Divide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::LookAtFlat(Vec3 target) {
    Vec3 d = target - position();
    // Height is dropped so the object turns without tilting. A target straight above or below
    // leaves no direction, and the rotation is kept.
    d.y = 0;
    if (d.SqrMagnitude() < 1e-12f) return;
    setRotation(Quat::LookRotation(d));
}

void Transform::LookAt(Vec3 target) {
    const Vec3 d = target - position();
    // Closer than about a millionth of a unit there is no usable direction.
    if (d.SqrMagnitude() < 1e-12f) return;
    setRotation(Quat::LookRotation(d));
}

}  // namespace engine
