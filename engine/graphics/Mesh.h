#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A triangle list for flat shading: every triangle has its own three vertices, wound so that
// cross(b - a, c - a) points out of the solid.
struct Mesh {
    std::vector<MeshVertex> vertices;

    std::size_t triangleCount() const { return vertices.size() / 3; }
    // Adds a triangle with its face normal; the uvs default to the corners of a unit square.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {1, 1});
    // Adds a convex planar polygon as a fan, turned so that its normal points away from `inside`.
    void AddConvexFace(const std::vector<Vec3>& corners, Vec3 inside, const std::vector<Vec2>& uvs = {});
    void Append(const Mesh& other);
    // The mesh moved, scaled (per axis, before the move) and with its normals kept.
    Mesh Transformed(Vec3 scale, Vec3 offset) const;
};

}  // namespace engine
