#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion. Euler angles are in degrees and applied in the order Z, X, Y
// (roll, then pitch, then yaw about the world's vertical axis), with Y up and Z forward.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Rotation whose forward (+Z) points along `forward`, keeping `up` as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);

    Vec3 EulerAngles() const;  // each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
};

float NormalizeAngle(float degrees);     // into [0, 360)
float DeltaAngle(float from, float to);  // shortest signed difference, in (-180, 180]

}  // namespace engine
