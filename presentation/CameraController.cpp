#include "presentation/CameraController.h"

#include <limits>
#include <system_error>

#include "engine/Context.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

namespace Quillmarch {

void CameraController::Awake() {
    eventManager = EventManager::Instance(*this);
    SubscribeToEvents();
    context().vibration.Init(context().screen.handheld);
}

void CameraController::OnDestroy() { _subscriptions.clear(); }

void CameraController::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    _subscriptions.push_back(bus->OnUpdateCameraDistance.Connect(this, &CameraController::UpdateCameraDistance));
    _subscriptions.push_back(bus->OnShakeCamera.Connect(this, &CameraController::ShakeCamera));
    _subscriptions.push_back(bus->OnTakeScreenshot.Connect(this, &CameraController::TakeScreenshot));
    _subscriptions.push_back(bus->OnSetTimescale.Connect(this, &CameraController::SetTimescale));
}

void CameraController::UpdateCameraDistance(int width) {
    if (width <= 5) {
        cameraDistanceType = CameraDistance::Close;
    } else if (width > 8) {
        cameraDistanceType = CameraDistance::Far;
    } else {
        cameraDistanceType = CameraDistance::Default;
    }
    OnCameraDistanceChanged();
}

void CameraController::OnCameraDistanceChanged() {
    switch (cameraDistanceType) {
        case CameraDistance::Default:
            SetCameraDistance(defaultCameraDistance);
            break;
        case CameraDistance::Close:
            SetCameraDistance(closeCameraDistance);
            break;
        case CameraDistance::Far:
            SetCameraDistance(farCameraDistance);
            break;
    }
}

void CameraController::SetCameraDistance(float distance) {
    engine::GameObject* pivot = cameraParent.Get();
    engine::GameObject* camera = cameraTransform.Get();
    if (!pivot || !camera) return;
    const engine::Vec3 from = pivot->transform().position();
    const engine::Vec3 direction = (camera->transform().position() - from).Normalized();
    camera->transform().setPosition(from + direction * distance);
}

void CameraController::ShakeCamera() {
    engine::Transform* camera = nullptr;
    if (engine::Camera* main = engine::Camera::Main(scene())) {
        camera = &main->transform();
    } else if (engine::GameObject* own = cameraTransform.Get()) {
        camera = &own->transform();
    }
    if (camera) engine::ShakePosition(*camera, 0.4f, 0.3f, 10, 90.0f, true);
}

void CameraController::SetTimescale() {
    engine::Clock& clock = context().clock;
    if (clock.timeScale() != 1.0f) {
        clock.setTimeScale(1.0f);
        context().log.Info("Game Unpaused.");
    } else {
        clock.setTimeScale(0.0f);
        context().log.Info("Game Paused.");
    }
}

std::string CameraController::DeviceTag(int width, int height) {
    if (width == 2048 && height == 2732) return "IPAD";
    if (width == 1242 && height == 2208) return "IPHONE_8PLUS";
    if (width == 1242 && height == 2688) return "X_MAX";
    return "SAMSUNG";
}

std::filesystem::path CameraController::ScreenshotPath(const std::string& tag, int number) {
    return std::filesystem::path(SCREENSHOT_FOLDER) / ("SS_" + tag + "_" + std::to_string(number) + ".png");
}

void CameraController::TakeScreenshot() {
    engine::Context& ctx = context();
    const int last = ctx.prefs.GetInt(SCREENSHOT_COUNTER_KEY, 0);
    // Numbering starts over rather than overflowing.
    const int n = last < 0 || last == std::numeric_limits<int>::max() ? 1 : last + 1;
    ctx.prefs.SetInt(SCREENSHOT_COUNTER_KEY, n);
    const std::filesystem::path file = ScreenshotPath(DeviceTag(ctx.screen.width, ctx.screen.height), n);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        ctx.log.Warning("Could not create the screenshot folder " + file.parent_path().string() + ": " + ec.message());
    ctx.capture.Request(file);
    ctx.log.Info("Took a screenshot!");
}

}  // namespace Quillmarch
