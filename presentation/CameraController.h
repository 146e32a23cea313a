#pragma once

#include <filesystem>
#include <string>

#include "core/BusLink.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "presentation/CameraDistance.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// The view of the playing grid: the camera's distance by the level's width, its field of view
// by the level and the screen's shape, the shake when
// something explodes, and two development keys, pausing game time and saving a screenshot.
// Being in the game scene from the start, it also starts the vibration facility.
class CameraController final : public engine::Component {
public:
    BusLink eventManager;
    // The pivot above the grid, and the camera that stands on a line through it.
    engine::Handle<engine::GameObject> cameraParent;
    engine::Handle<engine::GameObject> cameraTransform;
    CameraDistance cameraDistanceType = CameraDistance::Default;
    float defaultCameraDistance = 17;
    float closeCameraDistance = 14;
    float farCameraDistance = 20;
    // The view narrows so that a level this many tiles wider than the level fills the screen's
    // width at the pivot; narrow levels are framed as if they had `minFittedWidth` columns.
    float fittedMargin = 1.5f;
    int minFittedWidth = 5;
    // At most this share of the screen's height goes to the board, leaving room above and below
    // for the end screens.
    float boardHeightShare = 0.46f;
    // On a screen wider than tall (a phone on its side, a tablet, a desktop window) the board
    // fills this share of the height instead, the buttons and end screens beside it.
    float landscapeBoardHeightShare = 0.72f;
    // ... and never more than this share of the width, which the buttons share.
    float landscapeBoardWidthShare = 0.6f;

    static constexpr const char* SCREENSHOT_COUNTER_KEY = "ScreenShToLast";
    // Far more pictures than anyone keeps; past that many taken numbers the next one is used.
    static constexpr int MAX_SCREENSHOT_NUMBERS_SKIPPED = 100000;
    static constexpr const char* SCREENSHOT_FOLDER = "Assets/Textures/Screenshots";

    void UpdateCameraDistance(int width);
    void ShakeCamera();
    void TakeScreenshot();
    void SetTimescale();

    // The device a screen size stands for, as screenshots name it.
    static std::string DeviceTag(int width, int height);
    // "Assets/Textures/Screenshots/SS_<tag>_<n>.png", relative to the working folder.
    static std::filesystem::path ScreenshotPath(const std::string& tag, int number);

protected:
    void Awake() override;
    // Frames the level again when the screen turns between portrait and landscape.
    void Update() override;
    void OnDestroy() override;

private:
    void OnCameraDistanceChanged();
    void SetCameraDistance(float distance);
    void FitFieldOfView();
    // Rows from the first built row to the last; 0 with no tiles.
    int LevelRows() const;

    int _levelWidth = 0;
    // Whether the view was last fitted to a landscape screen.
    bool _fittedLandscape = false;
    // Where the camera rests; every shake ends there, also one that cuts another short.
    engine::Vec3 _shakeHome;
    engine::TweenHandle _shake;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
