#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Drawable.h"

namespace engine {

class Scene;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view from its object along its forward (+Z) axis, with its up (+Y) up the
// screen. Screen points are pixels with the origin at the bottom left, like the pointer's.
class Camera final : public Drawable {
public:
    Camera() : Drawable(DrawKind::Camera) {}

    // Vertical, in degrees, for screens at least as wide as `referenceAspect`.
    float fieldOfView = 55.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 200.0f;
    // Width over height that must stay in view: on narrower screens the view widens vertically
    // instead of cutting the sides off, so a portrait layout survives any window shape.
    float referenceAspect = 9.0f / 16.0f;
    // The background, from the top of the screen to the bottom.
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1};
    Color backgroundBottomColor{0.80f, 0.91f, 0.98f, 1};
    // The scene's main camera is its first enabled camera marked main.
    bool isMain = true;

    // The screen this camera draws on, in pixels: the engine's screen unless set.
    Vec2 pixelSize() const;
    void setPixelSize(Vec2 size) { _pixelSize = size; }
    float aspect() const;
    // The vertical field of view actually used on the current screen, or on one of `aspect`.
    float EffectiveFieldOfView() const { return EffectiveFieldOfView(aspect()); }
    float EffectiveFieldOfView(float aspect) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(aspect()); }
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Pixels (origin bottom left) and, in z, the distance in front of the camera along its axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at screen (x, y) and the depth z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // The scene's main camera, or null.
    static Camera* Main(const Scene& scene);

private:
    Vec2 _pixelSize{0, 0};
};

}  // namespace engine
