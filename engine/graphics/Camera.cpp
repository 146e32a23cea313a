/*
 * Converts between world space and screen pixels for a perspective view, and picks a scene's main
 * camera. Both directions share the same pixel size, aspect and effective field of view, so
 * ScreenToWorldPoint undoes WorldToScreenPoint as long as none of these change in between. The
 * matrices are built anew from the object's transform on each call, so there is nothing to refresh
 * after a move.
 */
#include "engine/graphics/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/Context.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeOrder.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Vec2 Camera::pixelSize() const {
    // Both sides must be positive for an override to count, so setting {0, 0} returns to the
    // engine's screen.
    if (_pixelSize.x > 0 && _pixelSize.y > 0) return _pixelSize;
    const Screen& screen = context().screen;
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

float Camera::EffectiveFieldOfView(float a) const {
    if (a >= referenceAspect || a <= 0) return fieldOfView;
    // Keep the horizontal extent of the reference shape: widen the vertical angle.
    const float halfTan = std::tan(fieldOfView * 0.5f * kDegToRad) * referenceAspect / a;
    // With a 55 degree field, a reference of 0.5625 and an aspect of 0.45, the half tangent grows
    // from 0.521 to 0.651, which gives about 66 degrees.
    return 2.0f * std::atan(halfTan) / kDegToRad;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Unit scale keeps the object's own scale from stretching the view or the depths measured in
    // it.
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix(float a) const {
    return Mat4::Perspective(EffectiveFieldOfView(a), a, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Vec3 ndc = ProjectionMatrix().MultiplyPoint(view);
    const Vec2 size = pixelSize();
    // z is taken from view space, not from the projection, because ScreenToWorldPoint needs a
    // distance in world units.
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = pixelSize();
    const float nx = size.x > 0 ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
    const float ny = size.y > 0 ? screen.y / size.y * 2.0f - 1.0f : 0.0f;
    const float halfTan = std::tan(EffectiveFieldOfView() * 0.5f * kDegToRad);
    const Vec3 view{nx * halfTan * aspect() * screen.z, ny * halfTan * screen.z, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = transform().position();
    // Any positive depth gives the same direction; 1 is used here, not the far plane.
    const Vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, (far - origin).Normalized()};
}

Camera* Camera::Main(const Scene& scene) {
    Camera* main = nullptr;
    scene.drawList().ForEach<Camera>(DrawKind::Camera, [&](Camera& camera) {
        // Keeping the earliest by ComesBefore makes the choice independent of the order in which
        // the draw list visits cameras.
        if (camera.isMain && (!main || ComesBefore(camera.gameObject(), main->gameObject()))) main = &camera;
    });
    return main;
}

}  // namespace engine
