#pragma once

#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/math/Vec2.h"

namespace engine {

// The shapes a MeshRenderer draws without a mesh of its own. Each fills the unit cube centred on
// its object (flat ones lie at height 0 facing up), so the object's scale sizes it.
enum class MeshShape {
    Box,
    BeveledBox,  // a box with chamfered edges, for soft-looking tiles and walls
    Cylinder,    // axis along Y
    Cone,        // axis along Y, apex up
    Sphere,
    Capsule,  // axis along Y, half as wide as tall: a cylinder with round ends
    Quad,     // flat square facing up; u runs along X and v along Z
    Disc,     // flat circle facing up
    Ring,     // flat ring facing up, inner radius 0.35 of the unit
    Arrow,    // a thick arrow pointing along +Z
    Chevron,  // a thick "^" pointing along +Z
    Gear,     // a toothed disc facing along Z: a saw blade
    // The round shapes with fewer facets, for small models drawn by the hundred (soldiers): at
    // their size on screen (a few pixels) they look the same with a fraction of the triangles.
    LowCylinder,
    LowCone,
    LowSphere,  // drawn in the picture traced at each pixel of a square, shaded with these facets
    LowCapsule,
};

// Shape builders. Sizes are full extents (not half), in the mesh's own units.
Mesh BoxMesh(Vec3 size);
Mesh BeveledBoxMesh(Vec3 size, float bevel);
Mesh CylinderMesh(float radius, float height, int segments = 24);
Mesh ConeMesh(float radius, float height, int segments = 24);
Mesh SphereMesh(float radius, int segments = 16, int rings = 10);
Mesh CapsuleMesh(float radius, float height, int segments = 16, int capRings = 3);
Mesh QuadMesh(Vec2 size);
Mesh DiscMesh(float radius, int segments = 32);
Mesh RingMesh(float innerRadius, float outerRadius, int segments = 40);
// A prism of `height` (along Y, centred) over a convex outline in the XZ plane (x, z pairs).
Mesh PrismMesh(const std::vector<Vec2>& convexOutline, float height);
Mesh ArrowMesh(float length, float width, float height);
Mesh ChevronMesh(float length, float width, float thickness, float height);
// A disc of `teeth` saw teeth in the XY plane, `thickness` along Z.
Mesh GearMesh(float innerRadius, float outerRadius, int teeth, float thickness);

// The unit-sized mesh of a shape.
Mesh BuildShape(MeshShape shape);

}  // namespace engine
