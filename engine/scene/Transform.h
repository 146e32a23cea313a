#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
// The transform belongs to its GameObject; the hierarchy itself is kept by GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const;
    std::vector<Transform*> children() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Direct child whose object has this name, or null.
    Transform* Find(std::string_view name) const;
    // Moves this object under `parent` (null: the scene root), keeping its world pose when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vec3 p) {
        _localPosition = p;
        Invalidate();
    }
    Quat localRotation() const { return _localRotation; }
    void setLocalRotation(Quat q) {
        _localRotation = q.Normalized();
        Invalidate();
    }
    Vec3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void setLocalEulerAngles(Vec3 e) {
        _localRotation = Quat::Euler(e);
        Invalidate();
    }
    Vec3 localScale() const { return _localScale; }
    void setLocalScale(Vec3 s) {
        _localScale = s;
        Invalidate();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    // The parent's matrix times this object's translation, rotation and scale: what the renderer
    // draws with. Kept until this transform, an ancestor or the parent link changes.
    const Mat4& localToWorldMatrix() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Turns about the vertical axis only, so that forward points at `target` on the ground plane.
    void LookAtFlat(Vec3 target);
    void LookAt(Vec3 target);

private:
    friend class GameObject;

    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // The world pose, kept until this transform, an ancestor or the parent link changes. A valid
    // pose or matrix always has a valid parent pose or matrix, so invalidation stops at the first
    // transform with neither.
    const WorldPose& world() const;
    void Invalidate();

    GameObject& _owner;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale = Vec3::One();
    mutable WorldPose _world;
    mutable bool _worldValid = false;
    mutable bool _matrixValid = false;
    // Set when a child keeps a pose or matrix made from this one. Without it, invalidating need not
    // visit the children: a soldier's dozen parts are read only when drawn, so headless play would
    // otherwise touch each of them after every physics step.
    mutable bool _childCached = false;
    // Last: only drawing reads it, and the pose above is what play reads every step.
    mutable Mat4 _matrix;
};

}  // namespace engine
