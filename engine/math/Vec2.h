/*
 * A two-component float vector with the usual arithmetic, lengths and products. Equality has a
 * tolerance, so code that needs exact comparison must compare x and y itself.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }

    // Avoids the square root, which suits comparisons against a squared limit, as == does.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec2 Normalized() const {
        const float m = Magnitude();
        // A vector no longer than 1e-5 gives zero rather than a division by almost nothing, so the
        // result isn't certain to have length 1.
        return m > 1e-5f ? *this / m : Vec2{};
    }

    // Equal when the squared length of the difference is below 1e-10, as the grid rules compare.
    friend bool operator==(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

// Allows the scalar on the left, as in 2 * v.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
