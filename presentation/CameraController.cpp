/*
 * Frames the grid for the camera and answers three other bus events: a shake, a time scale toggle
 * and a screenshot. A level's width picks one of three distances from the pivot, and the field of
 * view is then worked out from that distance, so the two steps must run in that order. Update
 * repeats only the second step, when the screen turns. Shaking and moving the camera share _shake
 * and _shakeHome.
 */
#include "presentation/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/Context.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

void CameraController::Awake() {
    eventManager.Take(*this);
    SubscribeToEvents();
    context().vibration.Init(context().screen.handheld);
}

void CameraController::OnDestroy() { eventManager.EndSubscriptions(); }

void CameraController::Update() {
    const engine::GameObject* object = cameraTransform.Get();
    const engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    // The width is 0 until the first UpdateCameraDistance, so nothing is fitted before a level is
    // known.
    if (camera && _levelWidth > 0 && (camera->aspect() > 1) != _fittedLandscape) FitFieldOfView();
}

void CameraController::SubscribeToEvents() {
    eventManager.On(&EventManager::OnUpdateCameraDistance, this, &CameraController::UpdateCameraDistance);
    eventManager.On(&EventManager::OnShakeCamera, this, &CameraController::ShakeCamera);
    eventManager.On(&EventManager::OnTakeScreenshot, this, &CameraController::TakeScreenshot);
    eventManager.On(&EventManager::OnSetTimescale, this, &CameraController::SetTimescale);
}

// Widths up to 5 stand close, 6 to 8 at the default distance, 9 and more far.
void CameraController::UpdateCameraDistance(int width) {
    if (width <= 5) {
        cameraDistanceType = CameraDistance::Close;
    } else if (width > 8) {
        cameraDistanceType = CameraDistance::Far;
    } else {
        cameraDistanceType = CameraDistance::Default;
    }
    _levelWidth = width;
    OnCameraDistanceChanged();
    FitFieldOfView();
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
    // The direction below is read from the camera's position, so a running shake is ended and its
    // offset undone first; otherwise the offset would tilt the line and stay in the new position.
    if (_shake) {
        _shake.Kill();
        camera->transform().setLocalPosition(_shakeHome);
    }
    const engine::Vec3 from = pivot->transform().position();
    const engine::Vec3 direction = (camera->transform().position() - from).Normalized();
    camera->transform().setPosition(from + direction * distance);
}

// Works in tangents of half angles: half a length over the distance. With the default settings, a
// level 5 wide seen from 14 gives 6.5 / 2 / 14 = 0.232 across. At 7 rows and a rise of 0.8, deep
// is 6.2, and in portrait the height asks for 3.1 / 14 / 0.46 = 0.481. The larger of this and
// 0.232 over the reference aspect wins; if it is 0.481, the field of view is about 51 degrees.
void CameraController::FitFieldOfView() {
    engine::GameObject* pivot = cameraParent.Get();
    engine::GameObject* object = cameraTransform.Get();
    engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    if (!pivot || !camera || _levelWidth <= 0) return;
    const float distance = engine::Vec3::Distance(object->transform().position(), pivot->transform().position());
    if (distance <= 0) return;
    const float seen = static_cast<float>(std::max(_levelWidth, minFittedWidth)) + fittedMargin;
    const float halfTanAcross = seen * 0.5f / distance;
    // A deep level seen from the camera's height: its rows foreshortened, its walls standing up.
    const engine::Vec3 toCamera = (object->transform().position() - pivot->transform().position()) / distance;
    // The height part of the unit vector to the camera: 1 straight above, where rows show their
    // full depth, 0 at the pivot's level, where they show none.
    const float rise = std::clamp(toCamera.y, 0.0f, 1.0f);
    const float deep = static_cast<float>(LevelRows()) * rise + 0.6f;
    const float aspect = camera->aspect();
    _fittedLandscape = aspect > 1;
    float halfTanUp = 0;
    // The vertical tangent times the aspect is the horizontal one, so dividing by aspect times
    // share leaves the board that share of the width. The 0.1 floor keeps a zero share from
    // dividing by zero. The max with the height term can only widen the view, so both limits hold.
    if (_fittedLandscape) {
        // Framed for the screen's own width, the board would keep a portrait screen's share of
        // the height: a quarter of the screen. It takes most of the height instead.
        halfTanUp = halfTanAcross / (aspect * std::max(landscapeBoardWidthShare, 0.1f));
        if (landscapeBoardHeightShare > 0)
            halfTanUp = std::max(halfTanUp, deep * 0.5f / distance / landscapeBoardHeightShare);
    } else {
        halfTanUp = halfTanAcross / camera->referenceAspect;
        if (boardHeightShare > 0) halfTanUp = std::max(halfTanUp, deep * 0.5f / distance / boardHeightShare);
    }
    constexpr float kRadToDeg = 57.29578f;
    camera->fieldOfView = 2.0f * std::atan(halfTanUp) * kRadToDeg;
}

// Scans cells 0 to 9 both ways, leaving a row at its first built tile. Empty rows between built
// ones count: rows 2 and 6 alone give 5.
int CameraController::LevelRows() const {
    int first = -1;
    int last = -1;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const TileBase* tile = eventManager.Ask(&EventManager::OnGetTile, x, y);
            if (!tile || tile->Type() == TileType::None) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

void CameraController::ShakeCamera() {
    if (context().comfort.reduceMotion) return;
    engine::Transform* camera = nullptr;
    if (engine::Camera* main = engine::Camera::Main(scene())) {
        camera = &main->transform();
    } else if (engine::GameObject* own = cameraTransform.Get()) {
        camera = &own->transform();
    }
    if (!camera) return;
    // A shake starts from where it finds the camera and ends there: one cut short by the next
    // would leave the camera off its place for good.
    if (_shake) {
        _shake.Kill();
        camera->setLocalPosition(_shakeHome);
    }
    _shakeHome = camera->localPosition();
    _shake = engine::ShakePosition(*camera, 0.4f, 0.3f, 10, 90.0f, true);
}

// A toggle around exactly 1: from any other scale, such as 0.5, it returns to 1 and does not
// pause.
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
    const std::string tag = DeviceTag(ctx.screen.width, ctx.screen.height);
    // Numbering starts over rather than overflowing.
    const auto after = [](int n) { return n < 0 || n == std::numeric_limits<int>::max() ? 1 : n + 1; };
    // A stored 0 gives 1, and if that picture exists for this tag, 2 is tried next. One counter
    // serves all tags, so a tag's numbers can have gaps.
    int n = after(ctx.prefs.GetInt(SCREENSHOT_COUNTER_KEY, 0));
    // A picture already there is never replaced: the counter may have been reset with the
    // preferences, or have started over.
    std::error_code ec;
    for (int tries = 0; tries < MAX_SCREENSHOT_NUMBERS_SKIPPED && std::filesystem::exists(ScreenshotPath(tag, n), ec);
         ++tries) {
        n = after(n);
    }
    ctx.prefs.SetInt(SCREENSHOT_COUNTER_KEY, n);
    const std::filesystem::path file = ScreenshotPath(tag, n);
    std::filesystem::create_directories(file.parent_path(), ec);
    // create_directories clears ec on success, so an error left by the search is not reported
    // here. A failure is logged and the capture is still requested.
    if (ec)
        ctx.log.Warning("Could not create the screenshot folder " + file.parent_path().string() + ": " + ec.message());
    ctx.capture.Request(file);
    ctx.log.Info("Took a screenshot!");
}

}  // namespace Quillmarch
