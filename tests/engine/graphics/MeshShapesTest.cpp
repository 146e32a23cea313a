/*
 * Builds each tested shape with BuildShape and checks its geometry through three helpers that read
 * the vertices as a plain list of triangles, three in a row. Closed looks for holes,
 * NormalsMatchWinding compares normals with the winding, and SignedVolume gives both size and
 * facing. Solids go through all three, flat shapes are checked for height and normal, and a
 * mirrored cone shows that a negative scale keeps faces outward.
 */
#include "engine/graphics/MeshShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

using engine::Mesh;
using engine::MeshShape;
using engine::Vec3;

namespace {

// Signed volume by the divergence theorem: positive when every face is wound outward.
float SignedVolume(const Mesh& mesh) {
    // Each triangle adds six times the signed volume of the tetrahedron it forms with the origin;
    // the division by 6 comes once at the end. The sum depends on where the origin lies unless the
    // mesh is closed.
    float v = 0;
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        v += Vec3::Dot(mesh.vertices[i].position,
                       Vec3::Cross(mesh.vertices[i + 1].position, mesh.vertices[i + 2].position));
    }
    return v / 6.0f;
}

// A closed surface uses every edge once in each direction.
bool Closed(const Mesh& mesh) {
    // Triangles hold their own copies of shared corners, so positions are rounded to a grid of
    // 0.0001 to compare equal despite float error: 0.5 becomes 5000.
    auto key = [](Vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::pair<decltype(key(Vec3{})), decltype(key(Vec3{}))>, int> edges;
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const auto a = key(mesh.vertices[i + static_cast<std::size_t>(k)].position);
            const auto b = key(mesh.vertices[i + static_cast<std::size_t>((k + 1) % 3)].position);
            // A triangle's edge a to b counts +1 for (a, b) and -1 for (b, a). A neighbour wound
            // the same way runs b to a and brings both back to 0; a hole or a flipped face leaves
            // a balance.
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    for (const auto& [edge, balance] : edges) {
        if (balance != 0) return false;
    }
    return true;
}

bool NormalsMatchWinding(const Mesh& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const Vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position, c = mesh.vertices[i + 2].position;
        // Zero fails too, so a triangle without area is rejected. The normal of the first corner
        // stands for the whole face.
        if (Vec3::Dot(Vec3::Cross(b - a, c - a), mesh.vertices[i].normal) <= 0) return false;
    }
    return true;
}

}  // namespace

TEST(MeshShapes, SolidsAreClosedAndFaceOutward) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        MeshShape shape;
        float volume;     // of the ideal solid
        float tolerance;  // relative; faceted curves hold a little less
    };
    // Curved solids have radius 0.5 and height 1, so the cylinder holds pi * 0.25, about 0.785.
    // The capsule is a cylinder of radius 0.25 and length 0.5 plus a sphere of radius 0.25, about
    // 0.164 together.
    const Case cases[] = {
        {MeshShape::Box, 1.0f, 1e-4f},
        {MeshShape::BeveledBox, 1.0f, 0.1f},  // the chamfers take some 8% off
        {MeshShape::Cylinder, pi * 0.25f, 0.03f},
        {MeshShape::Cone, pi * 0.25f / 3.0f, 0.03f},
        {MeshShape::Sphere, pi / 6.0f, 0.1f},
        {MeshShape::Capsule, pi * 0.0625f * 0.5f + pi * 4.0f / 3.0f * 0.015625f, 0.1f},
        {MeshShape::Arrow, 0.0f, 0.0f},
        {MeshShape::Chevron, 0.0f, 0.0f},
        {MeshShape::Gear, 0.0f, 0.0f},
        // The low shapes have six sides or pointed ends: some 20-35% goes.
        {MeshShape::LowCylinder, pi * 0.25f, 0.2f},
        {MeshShape::LowCone, pi * 0.25f / 3.0f, 0.2f},
        {MeshShape::LowSphere, pi / 6.0f, 0.2f},
        {MeshShape::LowCapsule, pi * 0.0625f * 0.5f + pi * 4.0f / 3.0f * 0.015625f, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const Mesh mesh = engine::BuildShape(c.shape);
        ASSERT_GT(mesh.triangleCount(), 0u);
        EXPECT_TRUE(Closed(mesh));
        EXPECT_TRUE(NormalsMatchWinding(mesh));
        EXPECT_GT(SignedVolume(mesh), 0.0f);
        // A volume of 0 in the table means no ideal figure is given; such shapes need only a
        // positive volume.
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * c.tolerance);
        }
        for (const auto& v : mesh.vertices) {
            EXPECT_LE(std::fabs(v.position.x), 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(v.position.y), 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(v.position.z), 0.5f + 1e-4f);
        }
    }
}

TEST(MeshShapes, FlatShapesLieOnTheGroundFacingUp) {
    for (MeshShape shape : {MeshShape::Quad, MeshShape::Disc, MeshShape::Ring}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const Mesh mesh = engine::BuildShape(shape);
        ASSERT_GT(mesh.triangleCount(), 0u);
        for (const auto& v : mesh.vertices) {
            EXPECT_FLOAT_EQ(v.position.y, 0.0f);
            EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
        }
    }
    // The ring leaves its middle open.
    for (const auto& v : engine::BuildShape(MeshShape::Ring).vertices) {
        EXPECT_GE(std::hypot(v.position.x, v.position.z), 0.35f - 1e-4f);
    }
}

TEST(MeshShapes, ArrowAndChevronPointAlongForward) {
    for (MeshShape shape : {MeshShape::Arrow, MeshShape::Chevron}) {
        const Mesh mesh = engine::BuildShape(shape);
        // The tip is the one point at the front, on the middle line.
        float front = -1;
        // The largest z must be known before the second pass can pick out the vertices that share
        // it.
        for (const auto& v : mesh.vertices) front = std::max(front, v.position.z);
        for (const auto& v : mesh.vertices) {
            if (v.position.z > front - 1e-4f) {
                EXPECT_NEAR(v.position.x, 0.0f, 1e-4f);
            }
        }
        EXPECT_GT(front, 0.25f);
    }
}

TEST(MeshShapes, MirroringKeepsFacesOutward) {
    const Mesh mirrored = engine::BuildShape(MeshShape::Cone).Transformed({-1, 2, 1}, {3, 0, 0});
    EXPECT_TRUE(Closed(mirrored));
    EXPECT_TRUE(NormalsMatchWinding(mirrored));
    // Scaling by -1, 2 and 1 doubles the volume and would turn its sign if the winding were not
    // reversed as well. The shift by 3 does not change the volume of a closed mesh.
    EXPECT_NEAR(SignedVolume(mirrored), SignedVolume(engine::BuildShape(MeshShape::Cone)) * 2.0f, 1e-3f);
}
