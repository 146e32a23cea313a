/*
 * Builds and copies flat-shaded triangle lists. AddConvexFace fixes the winding of a polygon and
 * splits it into triangles, and AddTriangle derives each normal from that winding. Transformed
 * also goes through AddTriangle, so its normals are computed afresh from the moved corners, while
 * Append copies vertices as they are.
 */
#include "engine/graphics/Mesh.h"

#include <cmath>

namespace engine {

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    const Vec3 cross = Vec3::Cross(b - a, c - a);
    // This also protects the division below from a zero length. The limit is on the squared cross
    // product, so areas under about 5e-8 are dropped.
    if (cross.SqrMagnitude() < 1e-14f) return;  // no area, nothing to draw
    const Vec3 n = cross / std::sqrt(cross.SqrMagnitude());
    vertices.push_back({a, n, ua});
    vertices.push_back({b, n, ub});
    vertices.push_back({c, n, uc});
}

void Mesh::AddConvexFace(const std::vector<Vec3>& corners, Vec3 inside, const std::vector<Vec2>& uvs) {
    if (corners.size() < 3) return;
    Vec3 centre;
    for (Vec3 p : corners) centre += p;
    centre = centre / static_cast<float>(corners.size());
    Vec3 normal;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Summing over all the corners gives a usable normal even when some neighbouring corners
        // coincide or lie in one line.
        normal += Vec3::Cross(corners[i] - centre, corners[(i + 1) % corners.size()] - centre);
    }
    // Only the side matters, so `inside` may be any point behind the face's plane. A point in the
    // plane itself gives 0 and keeps the given order.
    const bool flip = Vec3::Dot(normal, centre - inside) < 0;
    auto uvAt = [&](std::size_t i) { return i < uvs.size() ? uvs[i] : Vec2{}; };
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        if (flip) {
            // The uvs swap along with their corners, so a flipped face keeps its texture in place.
            AddTriangle(corners[0], corners[i + 1], corners[i], uvAt(0), uvAt(i + 1), uvAt(i));
        } else {
            AddTriangle(corners[0], corners[i], corners[i + 1], uvAt(0), uvAt(i), uvAt(i + 1));
        }
    }
}

void Mesh::Append(const Mesh& other) { vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end()); }

Mesh Mesh::Transformed(Vec3 scale, Vec3 offset) const {
    Mesh out;
    out.vertices.reserve(vertices.size());
    // Leftover vertices that do not make a whole triangle are not copied.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const MeshVertex& a = vertices[i];
        const MeshVertex& b = vertices[i + 1];
        const MeshVertex& c = vertices[i + 2];
        const Vec3 pa = Vec3::Scale(a.position, scale) + offset;
        const Vec3 pb = Vec3::Scale(b.position, scale) + offset;
        const Vec3 pc = Vec3::Scale(c.position, scale) + offset;
        // A mirroring scale turns the triangle inside out; swap two corners to keep it facing out.
        const bool mirrored = scale.x * scale.y * scale.z < 0;
        // One or three negative axes mirror, two only rotate: (-1, 1, 1) swaps corners, (-1, -1,
        // 1) does not.
        if (mirrored) {
            out.AddTriangle(pa, pc, pb, a.uv, c.uv, b.uv);
        } else {
            out.AddTriangle(pa, pb, pc, a.uv, b.uv, c.uv);
        }
    }
    return out;
}

}  // namespace engine
