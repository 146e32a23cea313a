#pragma once

#include <array>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// A 4 × 4 matrix in column-major order, as OpenGL takes it: m[column * 4 + row].
// Points are columns, so `a * b` applies b first.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 Scale(Vec3 s);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Perspective projection for a view space that looks along +Z with +Y up (the world's own
    // handedness): depths from `near` to `far` map to clip z from -1 to 1.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float near, float far);
    // Orthographic projection of the box [left, right] × [bottom, top] × [near, far].
    static Mat4 Ortho(float left, float right, float bottom, float top, float near, float far);

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    // The point transformed, without the perspective divide (w assumed 1, dropped).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    // The point transformed and divided by its w.
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // Rigid and scaled transforms invert; a singular matrix answers the identity.
    Mat4 Inverse() const;
    float Determinant3x3() const;
};

}  // namespace engine
