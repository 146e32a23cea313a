/*
 * GLSL ES 3.00 sources for lit meshes, ray-traced balls, the shadow map, flat shapes, text, the
 * background and a layer copy. Strings that open with #version are whole shaders; the others are
 * pieces to join after such a line, the vertex ones behind kInstanceInputs and kLightUniforms, the
 * lit fragment ones behind kLitShared. Both stages of a mesh program need the same POINT_LIGHTS
 * setting, or vWorld will not match. Mesh, shape and text colours leave already multiplied by
 * alpha, so blending must not multiply by it again.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// The iModel vectors are the columns of the model matrix, so iModel3 holds the position.
// kShadowVertex repeats some of these locations; renumber them together.
const char* const kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in vec4 iParams;
)";

// The shading negates uSunDirection, so it points from the sun to the scene, and it must have unit
// length because nothing normalises it. A fragment shader needs a float precision before these
// lines, which kLitShared sets.
const char* const kLightUniforms = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
)";

// A normal must shrink where the model stretches: with a scale of 2 along x, the normal's x is
// divided by 4 and then multiplied by 2, which leaves the wanted half. The 1e-8 floor avoids
// dividing by zero on a flattened axis. The sun term is 1 for a face toward the sun, 0.15 for one
// edge-on, and reaches 0 a little beyond that.
const char* const kMeshVertex = R"(
out vec2 vUv;
out vec4 vColor;
out float vEmission;
out vec4 vShadow;
out vec3 vAmbient;
out vec3 vSun;
out vec3 vNormal;
out vec3 vToCamera;
#ifdef POINT_LIGHTS
out vec3 vWorld;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of rotation × scale without inverting: divide by the squared scale.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
    // Faces are flat, so the sun and the sky light a face evenly: lit at its corners, not at
    // every pixel. Soft light: a little wrap so that faces turned away are not black.
    vAmbient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vSun = uSunColor * clamp(dot(n, -uSunDirection) * 0.85 + 0.15, 0.0, 1.0);
    vNormal = n;
    vToCamera = uCameraPosition - world.xyz;
#ifdef POINT_LIGHTS
    vWorld = world.xyz;
#endif
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    vEmission = iParams.x;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Shadow gives the share of sunlight that arrives. Points outside the map count as lit, and the
// 0.0015 taken off the depth keeps a surface from shadowing itself. With a strength of 0.6 and
// half of the samples lit, the result is 0.7. PointLight fades with the square of the remaining
// range, so half way out a quarter is left; uPointCount may not usefully exceed the 8 array
// entries. In Finish an emission of 1 shows the base colour with no light or rim.
const char* const kLitShared = R"(
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
#endif
float Shadow(vec4 shadowCoord) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps, each already a 2 × 2 comparison: soft edges at a small cost.
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float z = p.z - 0.0015;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, z));
    return mix(1.0 - uShadowStrength, 1.0, lit * 0.25);
}
#ifdef POINT_LIGHTS
vec3 PointLight(vec3 world, vec3 normal) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPositionRange[i].xyz - world;
        float fall = clamp(1.0 - length(d) / uPointPositionRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * fall * fall * clamp(dot(normal, normalize(d)) * 0.7 + 0.3, 0.0, 1.0);
    }
    return light;
}
#endif
// A faint rim toward the camera keeps the silhouettes readable on a bright ground.
vec3 Finish(vec4 base, vec3 light, vec3 normal, vec3 toCamera, float emission) {
    float edge = 1.0 - clamp(dot(normal, normalize(toCamera)), 0.0, 1.0);
    vec3 rgb = mix(base.rgb * light + edge * edge * edge * 0.12, base.rgb, emission);
    return rgb * base.a;
}
)";

// The shadow dims only the sun's share; ambient and point light are added in full. Finish has
// multiplied the colour by base.a, so alpha is passed on unchanged beside it.
const char* const kMeshFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vEmission;
in vec4 vShadow;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vNormal;
in vec3 vToCamera;
uniform sampler2D uTexture;
uniform bool uTextured;
#ifdef POINT_LIGHTS
in vec3 vWorld;
#endif
out vec4 fragColor;
void main() {
    // Most meshes are plain colours and skip the texture.
    vec4 base = uTextured ? vColor * texture(uTexture, vUv) : vColor;
    vec3 light = vAmbient + vSun * Shadow(vShadow);
#ifdef POINT_LIGHTS
    light += PointLight(vWorld, vNormal);
#endif
    // The view direction turns across large faces, so the rim is taken at every pixel.
    fragColor = vec4(Finish(base, light, vNormal, vToCamera, vEmission), base.a);
}
)";

// Only the x and z of aPosition are used, so the square must lie flat in that plane. The radius is
// half the longest axis, for a ball of diameter 1 before scaling. When the camera is almost
// straight above or below, the cross product with the y axis would nearly vanish, so the x axis
// serves as the side. The inverse needs a scale other than zero on each axis.
const char* const kBallVertex = R"(
out vec3 vWorld;
flat out mat3 vToBall;
flat out vec3 vCameraInBall;
flat out vec4 vColor;
flat out float vEmission;
void main() {
    // A square facing the camera over the ball, a little larger than its outline.
    vec3 centre = iModel3.xyz;
    float radius = 0.5 * max(length(iModel0.xyz), max(length(iModel1.xyz), length(iModel2.xyz)));
    vec3 toCamera = normalize(uCameraPosition - centre);
    vec3 side = abs(toCamera.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : normalize(cross(vec3(0.0, 1.0, 0.0), toCamera));
    vec3 up = cross(toCamera, side);
    vec3 world = centre + (side * aPosition.x + up * aPosition.z) * radius * 1.2 + toCamera * radius;
    vToBall = inverse(mat3(iModel0.xyz, iModel1.xyz, iModel2.xyz));
    vCameraInBall = vToBall * (uCameraPosition - centre);
    vWorld = world;
    vColor = iColor;
    vEmission = iParams.x;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Solves a·t² + 2b·t + c = 0 and takes the smaller root, the near side of the ball. A ray passing
// 0.25 from the centre has `inside` = 0.75. The same t fits world space, because the mapping
// between the spaces is linear. Facets are 45° by 30°: a point at 50° around and 10° up is shaded
// as if at 67.5° and 15°. The clamp on `up` keeps the exact pole in the last ring, at 75° instead
// of 105°. Depth is written from the hit point, as the square's own depth lies in front of the
// ball. The ambient and sun formulas repeat those of kMeshVertex and must change with them.
const char* const kBallFragment = R"(
in vec3 vWorld;
flat in mat3 vToBall;
flat in vec3 vCameraInBall;
flat in vec4 vColor;
flat in float vEmission;
uniform bool uEdgeCoverage;
out vec4 fragColor;
const float kPi = 3.14159265;
// The facets of the ball's mesh: 8 around, 6 from pole to pole.
const float kAround = 2.0 * kPi / 8.0;
const float kUp = kPi / 6.0;
void main() {
    // The ray from the camera through this pixel, met with the ball of radius 0.5 in its own
    // space, where it is round.
    vec3 ray = vToBall * (vWorld - uCameraPosition);
    float a = dot(ray, ray);
    float b = dot(vCameraInBall, ray);
    float c = dot(vCameraInBall, vCameraInBall) - 0.25;
    float reach = b * b - a * c;
    // How far inside the outline, 0 on it and 1 at the middle; taken before any pixel of the
    // square is dropped, so that its change across the pixel is known.
    float inside = reach / (a * 0.25);
    float edge = fwidth(inside);
    if (reach < 0.0) discard;
    float t = (-b - sqrt(reach)) / a;
    vec3 onBall = vCameraInBall + ray * t;
    vec3 world = uCameraPosition + (vWorld - uCameraPosition) * t;
    // Shaded as the flat face of the mesh it stands for: a face between two rings leans out by
    // the chord of its eighth of the circle.
    float around = (floor(atan(onBall.z, onBall.x) / kAround) + 0.5) * kAround;
    float up = (floor((asin(clamp(onBall.y * 2.0, -1.0, 1.0)) + 0.5 * kPi) / kUp) + 0.5) * kUp - 0.5 * kPi;
    up = clamp(up, -0.5 * kPi + 0.5 * kUp, 0.5 * kPi - 0.5 * kUp);
    vec3 face = vec3(cos(up) * cos(around), sin(up) * cos(0.5 * kAround), cos(up) * sin(around));
    vec3 n = normalize(transpose(vToBall) * face);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 sun = uSunColor * clamp(dot(n, -uSunDirection) * 0.85 + 0.15, 0.0, 1.0);
    vec3 light = ambient + sun * Shadow(uShadowMatrix * vec4(world, 1.0));
#ifdef POINT_LIGHTS
    light += PointLight(world, n);
#endif
    // Drawn solid, the outline's pixels are partly covered, which multisampling turns into a
    // smooth edge as it does for a mesh's.
    float covered = uEdgeCoverage ? clamp(inside / max(edge, 1e-6), 0.0, 1.0) : 1.0;
    fragColor = vec4(Finish(vColor, light, n, uCameraPosition - world, vEmission), vColor.a * covered);
    vec4 clip = uViewProjection * vec4(world, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
}
)";

// Reads only the position and model matrix, at the locations kInstanceInputs gives them, so the
// same vertex arrays fit.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Writes no colour; the depth that rasterising leaves is the whole result.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The quad can be larger than the shape, to leave room for soft edges. For a shape of 0, 0, 4, 2
// in a quad of -1, -1, 6, 4, the corner (1, 1) lands at (5, 3), which is (3, 2) from the shape's
// centre.
const char* const kShapeVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iQuad;
layout(location = 6) in vec4 iShape;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec2 vHalfSize;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    // The quad and the shape's own rectangle lie in the same plane: x, y, width, height.
    vec2 plane = iQuad.xy + aCorner * iQuad.zw;
    vLocal = plane - (iShape.xy + iShape.zw * 0.5);
    vHalfSize = iShape.zw * 0.5;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(plane, 0.0, 1.0);
}
)";

// Shape returns a distance that is negative inside, and vParams carries the code, then a and b.
// Here a is a corner radius, capped at half the shorter side, and b a stroke width growing inward
// from the edge for the ring (3) and outline (5). Unknown codes draw a plain box. Star folds the
// angle into one tenth of the circle, so a single edge from tip to valley serves all ten. Coverage
// is one half on the edge itself. Code 4 instead fades smoothly from the centre to nothing at the
// rim. Both half sizes must be above zero, as they are divisors.
const char* const kShapeFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vColor;
flat in vec4 vParams;
out vec4 fragColor;
float Box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float Star(vec2 p, float r, float inner) {
    const float k = 3.14159265 / 5.0;
    float a = atan(p.x, p.y);
    float sector = mod(a + k, 2.0 * k) - k;
    vec2 q = length(p) * vec2(cos(sector), abs(sin(sector)));
    vec2 tip = vec2(r, 0.0);
    vec2 valley = inner * r * vec2(cos(k), sin(k));
    vec2 e = valley - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    return (e.x * w.y - e.y * w.x) > 0.0 ? -d : d;
}
// Distances are in the shape's own units; the unit square icons are scaled to the shorter side.
float Shape(vec2 p, vec2 half_, int code, float a, float b) {
    float m = min(half_.x, half_.y);
    vec2 u = p / m;  // icon space: the shorter side runs from -1 to 1
    if (code == 0) return Box(p, half_, 0.0);
    if (code == 1) return Box(p, half_, min(a, m));
    if (code == 2) { vec2 q = p / half_; return (length(q) - 1.0) * m; }
    if (code == 3) { vec2 q = p / half_; return (abs(length(q) - 1.0 + b / m * 0.5) - b / m * 0.5) * m; }
    if (code == 4) return length(p / half_) - 1.0;
    if (code == 5) { float d = Box(p, half_, min(a, m)); return abs(d + b * 0.5) - b * 0.5; }
    if (code == 6) {
        float t = max(b / m, 0.05);
        float d = min(Segment(u, vec2(-0.75, -0.35), vec2(0.0, 0.4)), Segment(u, vec2(0.75, -0.35), vec2(0.0, 0.4)));
        return (d - t) * m;
    }
    if (code == 7) return Star(u, 0.95, 0.45) * m;
    if (code == 8) {
        float d = min(Segment(u, vec2(-0.6), vec2(0.6)), Segment(u, vec2(-0.6, 0.6), vec2(0.6, -0.6)));
        return (d - 0.2) * m;
    }
    if (code == 9) return (Triangle(u, vec2(-0.5, -0.7), vec2(0.75, 0.0), vec2(-0.5, 0.7)) - 0.08) * m;
    if (code == 10) {
        float d = min(Segment(u, vec2(-0.6, 0.0), vec2(-0.15, -0.45)), Segment(u, vec2(-0.15, -0.45), vec2(0.65, 0.45)));
        return (d - 0.17) * m;
    }
    if (code == 11) {
        // A circular arrow: an open ring and its head.
        float ring = abs(length(u) - 0.6) - 0.14;
        float ang = atan(u.y, u.x);
        float gap = (ang > 0.35 && ang < 1.35) ? 1.0 : -1.0;
        float arc = gap > 0.0 ? max(ring, 0.2) : ring;
        float head = Triangle(u, vec2(0.25, 0.45), vec2(0.95, 0.55), vec2(0.6, 0.0));
        return min(arc, head) * m;
    }
    if (code == 12) {
        // A pointing hand: finger up, palm, thumb.
        float finger = Segment(u, vec2(-0.1, 0.05), vec2(-0.1, 0.8)) - 0.17;
        float palm = Box(u - vec2(0.12, -0.45), vec2(0.42, 0.42), 0.2);
        float thumb = Segment(u, vec2(-0.5, -0.15), vec2(-0.3, -0.45)) - 0.14;
        return min(min(finger, palm), thumb) * m;
    }
    return Box(p, half_, 0.0);
}
void main() {
    int code = int(vParams.x + 0.5);
    float d = Shape(vLocal, vHalfSize, code, vParams.y, vParams.z);
    float alpha;
    if (code == 4) {
        alpha = clamp(-d, 0.0, 1.0);
        alpha = alpha * alpha * (3.0 - 2.0 * alpha);
    } else {
        float w = max(fwidth(d), 1e-4) * 0.75;
        alpha = clamp(0.5 - d / w * 0.5, 0.0, 1.0);
    }
    vec4 c = vec4(vColor.rgb, vColor.a * alpha);
    if (c.a <= 0.002) discard;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// aGlyph holds the position in xy and the atlas coordinates in zw.
const char* const kTextVertex = R"(#version 300 es
layout(location = 0) in vec4 aGlyph;
uniform mat4 uMatrix;
out vec2 vUv;
void main() {
    vUv = aGlyph.zw;
    gl_Position = uMatrix * vec4(aGlyph.xy, 0.0, 1.0);
}
)";

const char* const kTextFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uOutline;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - uOutline;
    float outer = uOutline > 0.0 ? smoothstep(edge - w, edge + w, d) : fill;
    vec4 c = mix(uOutlineColor, uColor, fill);
    float a = outer * mix(uOutlineColor.a, uColor.a, fill);
    if (a <= 0.002) discard;
    fragColor = vec4(c.rgb * a, a);
}
)";

// Needs no vertex data: ids 0 to 3 give the screen's corners in triangle strip order. The depth is
// exactly the far plane, so against a buffer cleared to 1 a strict less-than test would reject it.
const char* const kBackgroundVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The blend is eased: a quarter of the way up, about 16% of the top colour is mixed in.
const char* const kBackgroundFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// Ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), which covers the screen without a diagonal
// seam.
const char* const kCopyVertex = R"(#version 300 es
void main() {
    // One triangle over the whole screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies texel for pixel without filtering, so both textures must match the target's size and
// origin. The depth goes along so that later draws are hidden behind the copied picture; GL stores
// it only while the depth test is enabled.
const char* const kCopyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uColor;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(uColor, p, 0);
    gl_FragDepth = texelFetch(uDepth, p, 0).r;
}
)";

}  // namespace engine::shaders
