/*
 * Generates the built-in meshes from a few sizes and facet counts. Round solids give a profile to
 * Lathe, which spins it about Y; prisms and the gear give a flat outline to Extrude; boxes and
 * flat shapes list their faces directly. All of them end in Mesh::AddConvexFace, which turns a
 * face away from a reference point, so corners may go round in either direction but the reference
 * must lie behind the face. BuildShape maps each MeshShape to one of these builders with fixed
 * sizes.
 */
#include "engine/graphics/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Passing i equal to `segments` comes back to the starting point, up to rounding, which closes the
// last facet of a ring.
Vec2 OnCircle(int i, int segments) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a), std::sin(a)};
}

// A convex solid of revolution about Y from a profile of (radius, height) points, bottom to
// top. Zero radii close the ends.
Mesh Lathe(const std::vector<Vec2>& profile, int segments) {
    Mesh mesh;
    Vec3 inside;
    // The mean height on the axis lies inside a convex solid, so it can serve as the reference
    // point for every face.
    for (Vec2 p : profile) inside.y += p.y / static_cast<float>(profile.size());
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 p0 = profile[k];
        const Vec2 p1 = profile[k + 1];
        for (int i = 0; i < segments; ++i) {
            const Vec2 a = OnCircle(i, segments);
            const Vec2 b = OnCircle(i + 1, segments);
            std::vector<Vec3> face;
            face.push_back({a.x * p0.x, p0.y, a.y * p0.x});
            // At zero radius both lower corners fall on the axis, so one is left out and the face
            // becomes a triangle. The same holds for the upper pair below.
            if (p0.x > 1e-6f) face.push_back({b.x * p0.x, p0.y, b.y * p0.x});
            face.push_back({b.x * p1.x, p1.y, b.y * p1.x});
            if (p1.x > 1e-6f) face.push_back({a.x * p1.x, p1.y, a.y * p1.x});
            mesh.AddConvexFace(face, inside);
        }
    }
    return mesh;
}

// The steps from the axis to the rim and back are bands of no height, which Lathe turns into the
// two flat caps.
std::vector<Vec2> CircleProfileCaps(float radius, float height) {
    const float h = height * 0.5f;
    return {{0, -h}, {radius, -h}, {radius, h}, {0, h}};
}

// Extrudes an outline that is star-shaped about `centre` (x, y in the plane) along the third
// axis by `thickness`; `place` maps (x, y, depth) to the mesh's axes.
template <class Place>
Mesh Extrude(const std::vector<Vec2>& outline, Vec2 centre, float thickness, Place place) {
    Mesh mesh;
    const float h = thickness * 0.5f;
    const Vec3 middle = place(centre.x, centre.y, 0.0f);
    const std::size_t n = outline.size();
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        // Sums to twice the signed area, positive for a counter-clockwise outline: the unit square
        // from (0, 0) by way of (1, 0) gives 2.
        area += a.x * b.y - b.x * a.y;
    }
    // The inside of an edge lies to its left on a counter-clockwise outline.
    const float inward = area >= 0 ? 1e-3f : -1e-3f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        for (float side : {-h, h}) {
            // Each edge adds one triangle to each cap, fanned from `centre`; the outline must be
            // star-shaped about it or these triangles would overlap.
            mesh.AddConvexFace({place(centre.x, centre.y, side), place(a.x, a.y, side), place(b.x, b.y, side)}, middle);
        }
        const Vec2 mid = (a + b) * 0.5f;
        // A point just inside this edge is the reference for its wall. The middle of the solid
        // would lie almost in the wall's plane where an edge runs nearly towards the centre, as on
        // the steep side of a saw tooth, and the sign would then hang on rounding.
        const Vec2 left = Vec2{-(b.y - a.y), b.x - a.x}.Normalized() * inward;
        mesh.AddConvexFace({place(a.x, a.y, -h), place(b.x, b.y, -h), place(b.x, b.y, h), place(a.x, a.y, h)},
                           place(mid.x + left.x, mid.y + left.y, 0.0f));
    }
    return mesh;
}

// The mean of the corners, which lies inside a convex outline. The list must not be empty, which
// PrismMesh ensures by checking its size first.
Vec2 Centroid(const std::vector<Vec2>& points) {
    Vec2 c;
    for (Vec2 p : points) c += p;
    return c / static_cast<float>(points.size());
}

}  // namespace

Mesh BoxMesh(Vec3 size) {
    const Vec3 h = size * 0.5f;
    Mesh mesh;
    // Every face shows the whole texture once, whatever its proportions.
    const std::vector<Vec2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each face as four corners going round it; AddConvexFace turns it outward.
    mesh.AddConvexFace({{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, {}, uv);
    mesh.AddConvexFace({{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}}, {}, uv);
    mesh.AddConvexFace({{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, {}, uv);
    mesh.AddConvexFace({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}}, {}, uv);
    mesh.AddConvexFace({{h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}}, {}, uv);
    mesh.AddConvexFace({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}}, {}, uv);
    return mesh;
}

Mesh BeveledBoxMesh(Vec3 size, float bevel) {
    const Vec3 h = size * 0.5f;
    // Stopping short of the smallest half extent leaves every main face some area: a unit box with
    // bevel 0.6 gets 0.495. With bevel 0 the strips and corners collapse, and AddTriangle drops
    // them, leaving a plain box.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    // Half extents of the main faces before the bevel begins: a unit box with bevel 0.12 has 0.5
    // outside and 0.38 here.
    const Vec3 in{h.x - b, h.y - b, h.z - b};
    Mesh mesh;
    // The three faces of each axis pair: main faces, edge strips and corner triangles all come
    // from the signs of the corner they touch.
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            // Corners of the main face on side `s` of `axis`: full extent along that axis, the
            // reduced one along the other two. The remainders cycle through the axes, so axis 1
            // pairs with 2 and 0.
            auto point = [&](float u, float v) {
                Vec3 p;
                float* c = &p.x;
                c[axis] = s * (&h.x)[axis];
                c[(axis + 1) % 3] = u * (&in.x)[(axis + 1) % 3];
                c[(axis + 2) % 3] = v * (&in.x)[(axis + 2) % 3];
                return p;
            };
            mesh.AddConvexFace({point(-1, -1), point(1, -1), point(1, 1), point(-1, 1)}, {},
                               {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int a1 = (axis + 1) % 3;
        const int a2 = (axis + 2) % 3;
        // Edge strips along `axis`, between the faces of a1 and a2.
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                // `onFirst` chooses which of the two neighbouring main faces the point lies on.
                // These are exactly those faces' corners, so the strip meets them without a gap.
                auto point = [&](float along, bool onFirst) {
                    Vec3 p;
                    float* c = &p.x;
                    c[axis] = along * (&in.x)[axis];
                    c[a1] = s1 * (onFirst ? (&h.x)[a1] : (&in.x)[a1]);
                    c[a2] = s2 * (onFirst ? (&in.x)[a2] : (&h.x)[a2]);
                    return p;
                };
                mesh.AddConvexFace({point(-1, true), point(1, true), point(1, false), point(-1, false)}, {});
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                // Each corner triangle joins the nearest corners of three main faces. That makes 6
                // faces, 12 strips and 8 corners, or 44 triangles when the bevel is above 0.
                mesh.AddConvexFace({{sx * h.x, sy * in.y, sz * in.z},
                                    {sx * in.x, sy * h.y, sz * in.z},
                                    {sx * in.x, sy * in.y, sz * h.z}},
                                   {});
            }
        }
    }
    return mesh;
}

Mesh CylinderMesh(float radius, float height, int segments) {
    // Fewer than three segments would enclose no volume.
    return Lathe(CircleProfileCaps(radius, height), std::max(segments, 3));
}

Mesh ConeMesh(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // The last profile point has radius 0, so the side narrows to a single apex.
    return Lathe({{0, -h}, {radius, -h}, {0, h}}, std::max(segments, 3));
}

Mesh SphereMesh(float radius, int segments, int rings) {
    // With one ring the profile would hold only the two poles and the mesh would be empty.
    rings = std::max(rings, 2);
    std::vector<Vec2> profile;
    for (int k = 0; k <= rings; ++k) {
        // Runs from -90 to 90 degrees of latitude: with 8 rings, k = 2 is -45 degrees, so radius
        // 0.5 gives a ring of radius and height 0.354, below the centre.
        const float a = std::numbers::pi_v<float> * (static_cast<float>(k) / static_cast<float>(rings) - 0.5f);
        // The poles are set to exactly 0 because the cosine of a rounded right angle is not quite
        // 0, and a large radius could lift it over Lathe's limit for a closed end.
        profile.push_back({k == 0 || k == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    return Lathe(profile, std::max(segments, 3));
}

Mesh CapsuleMesh(float radius, float height, int segments, int capRings) {
    // Half the length of the cylindrical part: radius 0.25 and height 1 leave 0.25. When the
    // height is under two radii this is 0, and the result is a sphere taller than `height`.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    capRings = std::max(capRings, 1);
    const float rings = static_cast<float>(capRings);
    std::vector<Vec2> profile;
    for (int k = 0; k <= capRings; ++k) {
        const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(k) / rings;
        // The lower cap goes from the pole out to the full radius, the upper one below goes back
        // in. The band between the last point here and the first one there is the straight wall.
        profile.push_back({k == 0 ? 0.0f : radius * std::sin(a), -straight - radius * std::cos(a)});
    }
    for (int k = 0; k <= capRings; ++k) {
        const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(k) / rings;
        profile.push_back({k == capRings ? 0.0f : radius * std::cos(a), straight + radius * std::sin(a)});
    }
    return Lathe(profile, std::max(segments, 3));
}

Mesh QuadMesh(Vec2 size) {
    const float hx = size.x * 0.5f;
    const float hz = size.y * 0.5f;
    Mesh mesh;
    // A flat face has no inside, so a point below it is given to turn it upward.
    mesh.AddConvexFace({{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}}, {0, -1, 0},
                       {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return mesh;
}

Mesh DiscMesh(float radius, int segments) {
    Mesh mesh;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const Vec2 a = OnCircle(i, segments);
        const Vec2 b = OnCircle(i + 1, segments);
        // The uvs place the disc in the middle of the texture: the rim point at +X gets (1, 0.5)
        // and the centre (0.5, 0.5).
        mesh.AddConvexFace(
            {{0, 0, 0}, {a.x * radius, 0, a.y * radius}, {b.x * radius, 0, b.y * radius}}, {0, -1, 0},
            {{0.5f, 0.5f}, {0.5f + a.x * 0.5f, 0.5f + a.y * 0.5f}, {0.5f + b.x * 0.5f, 0.5f + b.y * 0.5f}});
    }
    return mesh;
}

Mesh RingMesh(float innerRadius, float outerRadius, int segments) {
    Mesh mesh;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const Vec2 a = OnCircle(i, segments);
        const Vec2 b = OnCircle(i + 1, segments);
        // No uvs are passed, so every vertex gets (0, 0) and a texture would show a single point
        // of itself.
        mesh.AddConvexFace({{a.x * innerRadius, 0, a.y * innerRadius},
                            {a.x * outerRadius, 0, a.y * outerRadius},
                            {b.x * outerRadius, 0, b.y * outerRadius},
                            {b.x * innerRadius, 0, b.y * innerRadius}},
                           {0, -1, 0});
    }
    return mesh;
}

Mesh PrismMesh(const std::vector<Vec2>& convexOutline, float height) {
    if (convexOutline.size() < 3) return {};
    // Extrude passes the depth as the third argument; it goes to Y here, so the outline lies flat
    // and the height stands up.
    return Extrude(convexOutline, Centroid(convexOutline), height, [](float x, float z, float y) {
        return Vec3{x, y, z};
    });
}

Mesh ArrowMesh(float length, float width, float height) {
    const float hl = length * 0.5f;
    const float hw = width * 0.5f;
    // Half the shaft's width, so the shaft takes 40 percent of the arrow's width.
    const float shaft = width * 0.2f;
    // The head takes the front 45 percent of the length: a length of 1 puts the neck at 0.05 and
    // the tip at 0.5.
    const float neck = hl - length * 0.45f;
    // The whole arrow is not convex, as PrismMesh requires, so shaft and head are separate closed
    // prisms that touch at the neck.
    Mesh mesh = PrismMesh({{-shaft, -hl}, {shaft, -hl}, {shaft, neck}, {-shaft, neck}}, height);
    mesh.Append(PrismMesh({{-hw, neck}, {hw, neck}, {0, hl}}, height));
    return mesh;
}

Mesh ChevronMesh(float length, float width, float thickness, float height) {
    const float hl = length * 0.5f;
    const float hw = width * 0.5f;
    // Two arms meeting at the tip; each arm is a convex quadrilateral.
    const Vec2 tip{0, hl};
    // `thickness` is measured along Z, not across the arm. For length 0.6 and thickness 0.3 the
    // tip is at 0.3, this point at 0, and the arms end between 0 and -0.3.
    const Vec2 tipBelow{0, hl - thickness};
    Mesh mesh = PrismMesh({{-hw, -hl + thickness}, {-hw, -hl}, tipBelow, tip}, height);
    mesh.Append(PrismMesh({{hw, -hl}, {hw, -hl + thickness}, tip, tipBelow}, height));
    return mesh;
}

Mesh GearMesh(float innerRadius, float outerRadius, int teeth, float thickness) {
    teeth = std::max(teeth, 3);
    std::vector<Vec2> outline;
    // Saw teeth: each rises slowly to the outer radius and drops straight back.
    for (int i = 0; i < teeth; ++i) {
        // Doubling both numbers gives the angle halfway through tooth i. With 12 teeth, tooth 0
        // has its root at 0 degrees, this point at 15, its tip at 29.1, and the next root at 30.
        const Vec2 mid = OnCircle(2 * i + 1, 2 * teeth);
        outline.push_back(OnCircle(i, teeth) * innerRadius);
        outline.push_back(mid * ((innerRadius + outerRadius) * 0.5f));
        // Just short of the next tooth's root, so that no fan triangle is empty.
        outline.push_back(OnCircle(100 * i + 97, 100 * teeth) * outerRadius);
    }
    // The toothed outline is not convex, so it skips PrismMesh and goes to Extrude with the hub as
    // centre, from which every edge can be seen.
    return Extrude(outline, {0, 0}, thickness, [](float x, float y, float z) { return Vec3{x, y, z}; });
}

Mesh BuildShape(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return BoxMesh({1, 1, 1});
        case MeshShape::BeveledBox:
            return BeveledBoxMesh({1, 1, 1}, 0.12f);
        // Few facets: software renderers shade every vertex on one thread, and the soldiers
        // are many and small.
        case MeshShape::Cylinder:
            return CylinderMesh(0.5f, 1.0f, 16);
        case MeshShape::Cone:
            return ConeMesh(0.5f, 1.0f, 16);
        case MeshShape::Sphere:
            // This makes 168 triangles, against 80 for LowSphere.
            return SphereMesh(0.5f, 12, 8);
        case MeshShape::Capsule:
            return CapsuleMesh(0.25f, 1.0f, 12);
        case MeshShape::Quad:
            return QuadMesh({1, 1});
        case MeshShape::Disc:
            return DiscMesh(0.5f);
        case MeshShape::Ring:
            return RingMesh(0.35f, 0.5f);
        case MeshShape::Arrow:
            return ArrowMesh(1.0f, 1.0f, 0.2f);
        case MeshShape::Chevron:
            return ChevronMesh(0.6f, 1.0f, 0.3f, 0.2f);
        case MeshShape::Gear:
            return GearMesh(0.38f, 0.5f, 12, 0.15f);
        case MeshShape::LowCylinder:
            return CylinderMesh(0.5f, 1.0f, 6);
        case MeshShape::LowCone:
            return ConeMesh(0.5f, 1.0f, 6);
        case MeshShape::LowSphere:
            return SphereMesh(0.5f, 8, 6);
        case MeshShape::LowCapsule:
            // A single cap ring turns the round ends into plain cones, 32 triangles in all.
            return CapsuleMesh(0.25f, 1.0f, 8, 1);
    }
    // Reached only by a value that is none of the enumerators, since each of them returns above. A
    // new shape without a case would show up as a box.
    return BoxMesh({1, 1, 1});
}

}  // namespace engine
