#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size. Screen rectangles of the UI
// are in pixels with the origin at the bottom left, as the pointer reports positions.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a zero-sized rectangle still holds its own corner.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    static constexpr Rect FromCorners(Vec2 a, Vec2 b) {
        const float x0 = a.x < b.x ? a.x : b.x;
        const float y0 = a.y < b.y ? a.y : b.y;
        const float x1 = a.x < b.x ? b.x : a.x;
        const float y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
