#pragma once

namespace engine::shaders {

// Lit, flat-shaded meshes, one instance per renderer: model matrix, colour, uv transform and
// emission come per instance. Each stage is put together as: a "#version" line, "#define
// POINT_LIGHTS" to light by point lights too, the inputs (the vertex and instance attributes in
// the vertex stage, kLitShared in the fragment stage), the light's uniforms, then its own source.
extern const char* const kInstanceInputs;
extern const char* const kLightUniforms;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// What the lit fragment shaders share, put before their own source: the shadow lookup, the point
// lights and the rim.
extern const char* const kLitShared;
// Balls traced at each pixel of a square facing the camera, with the instances of the mesh
// shaders: round at any size, shaded with the flat facets of the low sphere.
extern const char* const kBallVertex;
extern const char* const kBallFragment;
// Depth only, for the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Flat shapes with soft edges (UI images, sprites, particles, halos) on a unit quad.
extern const char* const kShapeVertex;
extern const char* const kShapeFragment;
// Text from the distance-field atlas, with an outline.
extern const char* const kTextVertex;
extern const char* const kTextFragment;
// The background gradient over the whole screen.
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
// Copies a picture's colours and depths kept in textures.
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;

// Shape codes of the shape shader.
enum ShapeCode : int {
    kShapeRect = 0,
    kShapeRoundedRect = 1,
    kShapeEllipse = 2,
    kShapeRing = 3,
    kShapeSoftCircle = 4,
    kShapeRoundedOutline = 5,
    kShapeChevron = 6,
    kShapeStar = 7,
    kShapeCross = 8,
    kShapePlay = 9,
    kShapeCheck = 10,
    kShapeRestart = 11,
    kShapeHand = 12,
};

}  // namespace engine::shaders
