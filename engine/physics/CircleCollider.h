#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A disc on the ground plane, scaled by the larger of its object's X and Z scale.
class CircleCollider final : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override { return {ColliderShape::Kind::Circle, radius, 0.0f, 0.0f}; }
};

}  // namespace engine
