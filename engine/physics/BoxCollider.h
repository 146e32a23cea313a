#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A rectangle on the ground plane, turned with its object's yaw and scaled by its X and Z scale.
class BoxCollider final : public Collider {
public:
    // Full size along local X and Z (Y is ignored).
    Vec3 size = Vec3::One();

    ColliderShape Shape() const override { return {ColliderShape::Kind::Box, 0.0f, size.x * 0.5f, size.z * 0.5f}; }
};

}  // namespace engine
