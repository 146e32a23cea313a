/*
 * Raises bus events at a camera controller and checks where it puts the camera, how wide a view it
 * gives, and how it handles pausing, shaking and screenshots. The scene struct builds a pivot with
 * the camera as its child and hands both to the controller. A width event places the camera at
 * once, while a shake and the framing after a screen turn need frames to be stepped. Results are
 * read from the transforms, the clock, the log, the stored preferences and the list of capture
 * requests.
 */
#include "presentation/CameraController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Context.h"
#include "engine/graphics/Camera.h"
#include "support/BusScene.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

// A pivot at the origin and a camera above and behind it, with the controller.
struct CameraScene : testsupport::BusScene {
    // The camera object has no Camera component here; the tests that measure the view add one
    // themselves.
    CameraScene() {
        engine::GameObject& p = scene().CreateObject("CameraParent");
        p.transform().setPosition({1, 0, 2});
        engine::GameObject& c = scene().CreateObject("Main Camera", &p);
        // The length is the root of 36 + 64, so the unit direction is (0, 0.6, -0.8), which the
        // distance test expects to be kept.
        c.transform().setLocalPosition({0, 6, -8});  // 10 from the pivot
        pivot = &p;
        camera = &c;
        // The guard lasts to the end of the constructor, so the controller wakes with both of its
        // fields set.
        engine::Scene::WakeGuard guard(scene());
        controller = &Add<CameraController>("CameraController");
        controller->cameraParent = pivot;
        controller->cameraTransform = camera;
    }
    float Distance() { return engine::Vec3::Distance(camera->transform().position(), pivot->transform().position()); }

    engine::GameObject* pivot = nullptr;
    engine::GameObject* camera = nullptr;
    CameraController* controller = nullptr;
};

TEST(CameraController, TheLevelsWidthChoosesTheDistanceAlongTheCamerasLine) {
    struct Case {
        int width;
        CameraDistance type;
        float distance;
    };
    // The cases sit on both sides of each limit: 5 is still close, 6 to 8 are default, and 9 is
    // already far. A distance of 17 puts the camera at (0, 10.2, -13.6) from the pivot.
    const Case cases[] = {{1, CameraDistance::Close, 14},   {5, CameraDistance::Close, 14},
                          {6, CameraDistance::Default, 17}, {8, CameraDistance::Default, 17},
                          {9, CameraDistance::Far, 20},     {10, CameraDistance::Far, 20}};
    CameraScene s;
    for (const Case& c : cases) {
        // One scene serves all the cases, so each distance is reached from the one before. An
        // error that added up from level to level would show here.
        s.bus->UpdateCameraDistanceEvent(c.width);
        EXPECT_EQ(s.controller->cameraDistanceType, c.type) << c.width;
        EXPECT_NEAR(s.Distance(), c.distance, 1e-4f) << c.width;
        // Still on the same line from the pivot: the view's direction is kept.
        const engine::Vec3 dir = (s.camera->transform().position() - s.pivot->transform().position()).Normalized();
        EXPECT_NEAR(dir.y, 0.6f, 1e-5f);
        EXPECT_NEAR(dir.z, -0.8f, 1e-5f);
    }
    const engine::Vec3 once = s.camera->transform().position();
    // The last case was also far, so asking again must leave the position exactly equal, with no
    // drift from rounding.
    s.bus->UpdateCameraDistanceEvent(9);
    EXPECT_EQ(s.camera->transform().position(), once);
}

TEST(CameraController, EscapePausesAndResumesGameTime) {
    CameraScene s;
    // The event is a toggle on the time scale: 1 becomes 0, and another value becomes 1.
    s.bus->SetTimescaleEvent();
    EXPECT_EQ(s.context.clock.timeScale(), 0.0f);
    EXPECT_TRUE(s.context.log.Contains(engine::LogLevel::Info, "Game Paused."));
    s.bus->SetTimescaleEvent();
    EXPECT_EQ(s.context.clock.timeScale(), 1.0f);
    EXPECT_TRUE(s.context.log.Contains(engine::LogLevel::Info, "Game Unpaused."));
    s.context.clock.setTimeScale(0.5f);  // anything but 1 resumes
    s.bus->SetTimescaleEvent();
    EXPECT_EQ(s.context.clock.timeScale(), 1.0f);
}

TEST(CameraController, TheShakeMovesTheCameraAndBringsItBack) {
    CameraScene s;
    const engine::Vec3 rest = s.camera->transform().localPosition();
    s.bus->ShakeCameraEvent();
    // Six frames of 1/60 second are 0.1 seconds, while the shake still runs. The 20 frames after
    // them reach about 0.43 seconds, when it has ended.
    s.Step(6);
    EXPECT_GT(engine::Vec3::Distance(s.camera->transform().localPosition(), rest), 1e-3f);
    // The shake may move the camera 0.3 units at most; the small extra allows for rounding.
    EXPECT_LE(engine::Vec3::Distance(s.camera->transform().localPosition(), rest), 0.3f + 1e-4f);
    s.Step(20);
    EXPECT_LT(engine::Vec3::Distance(s.camera->transform().localPosition(), rest), 1e-4f);
}

TEST(CameraController, WithLessMotionAskedForTheCameraDoesNotShake) {
    CameraScene s;
    s.context.comfort.reduceMotion = true;
    const engine::Vec3 rest = s.camera->transform().localPosition();
    s.bus->ShakeCameraEvent();
    for (int i = 0; i < 20; ++i) {
        s.Step();
        // Compared exactly and in every frame, because a shake may pass close to the rest position
        // in a single frame.
        EXPECT_EQ(s.camera->transform().localPosition(), rest);
    }
}

TEST(CameraController, OverlappingShakesStillEndWithTheCameraHome) {
    CameraScene s;
    const engine::Vec3 rest = s.camera->transform().localPosition();
    // Each shake begins 7 frames after the last, while that one is still running. If a shake took
    // the displaced position for its home, the camera would end a little further off each time.
    for (int i = 0; i < 3; ++i) {
        s.bus->ShakeCameraEvent();
        s.Step(7);
    }
    // A level change in the middle of a shake places the camera from its home, not from the shake.
    s.bus->UpdateCameraDistanceEvent(7);
    // Read before another frame runs, so this is the new home itself without any shake in it.
    const engine::Vec3 placed = s.camera->transform().localPosition();
    EXPECT_NEAR(s.Distance(), 17, 1e-4f);
    s.bus->ShakeCameraEvent();
    s.Step(3);
    s.bus->ShakeCameraEvent();
    s.Step(40);
    EXPECT_LT(engine::Vec3::Distance(s.camera->transform().localPosition(), placed), 1e-4f);
    // Going from 10 to 17 units moves the home by 7, so this shows that the camera came back to
    // the new home and not to the old one.
    EXPECT_GT(engine::Vec3::Distance(placed, rest), 1.0f);
}

TEST(CameraController, TheViewNarrowsSoTheLevelFillsAPortraitScreensWidth) {
    CameraScene s;
    auto& camera = s.camera->AddComponent<engine::Camera>();
    s.context.screen.width = 1080;
    s.context.screen.height = 1920;
    for (int width : {3, 5, 7, 9, 10}) {
        s.bus->UpdateCameraDistanceEvent(width);
        // Half the width seen across the screen at the pivot's distance.
        const float halfTan = std::tan(camera.EffectiveFieldOfView() * 0.5f * 0.0174533f) * camera.aspect();
        // The field of view is vertical and in degrees. The tangent of its half, times the aspect,
        // gives half the width seen per unit of distance.
        const float seen = 2 * halfTan * s.Distance();
        // Levels narrower than the minimum are framed as if they had that width, so a tiny level
        // does not fill the screen.
        const float fitted = static_cast<float>(std::max(width, s.controller->minFittedWidth));
        // The level takes between 75 and 90 percent of the width, which leaves a margin at its
        // sides.
        EXPECT_GT(fitted / seen, 0.75f) << width;
        EXPECT_LT(fitted / seen, 0.9f) << width;
    }
}

TEST(CameraController, OnItsSideTheScreenGivesMostOfItsHeightToTheBoard) {
    CameraScene s;
    auto& camera = s.camera->AddComponent<engine::Camera>();
    // The height seen at the pivot's distance, worked out from the current field of view, so it
    // can be compared across turns of the screen.
    const auto heightSeen = [&] {
        return 2 * std::tan(camera.EffectiveFieldOfView() * 0.5f * 0.0174533f) * s.Distance();
    };
    s.context.screen.width = 1170;
    s.context.screen.height = 2532;
    s.bus->UpdateCameraDistanceEvent(7);
    const float upright = heightSeen();
    // Turned: the view is framed again without a new level, and sees far less above and below.
    s.context.screen.width = 2532;
    s.context.screen.height = 1170;
    // No width event is sent. One frame is enough for the controller to notice the new screen
    // size.
    s.Step();
    const float turned = heightSeen();
    EXPECT_LT(turned, upright * 0.7f);
    // The level's width still fits across, with room beside it for the buttons.
    const float across = turned * camera.aspect();
    EXPECT_LT(7.0f / across, 0.6f);
    s.context.screen.width = 1170;
    s.context.screen.height = 2532;
    s.Step();
    // Turning back must give the first view again, so framing may not build on the previous
    // result.
    EXPECT_FLOAT_EQ(heightSeen(), upright);
}

TEST(CameraController, WakingStartsTheVibrationFacility) {
    CameraScene s;
    EXPECT_TRUE(s.context.vibration.initialised());
}

TEST(CameraController, ScreenshotsAreTaggedByScreenSize) {
    struct Case {
        int width, height;
        const char* tag;
    };
    // Width and height are matched in that order: 2048 by 2732 has its own tag, but the same
    // screen on its side gets the general one.
    const Case cases[] = {{2048, 2732, "IPAD"},    {1242, 2208, "IPHONE_8PLUS"}, {1242, 2688, "X_MAX"},
                          {2732, 2048, "SAMSUNG"}, {1080, 1920, "SAMSUNG"},      {540, 960, "SAMSUNG"}};
    for (const Case& c : cases) EXPECT_EQ(CameraController::DeviceTag(c.width, c.height), c.tag);
}

TEST(CameraController, ScreenshotsAreNumberedFromTheStoredCounterIntoAFolderMadeForThem) {
    testsupport::TempDir work;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The screenshot paths are relative, so the folder is made inside the temporary directory. The
    // working directory belongs to the whole process, which is why the old one is kept and set
    // back.
    std::filesystem::current_path(work.path());
    {
        // The scene lives in an inner block, so it is gone before the working directory changes
        // back.
        CameraScene s;
        s.context.screen.width = 1242;
        s.context.screen.height = 2688;
        for (int i = 0; i < 3; ++i) s.bus->TakeScreenshotEvent();
        const auto& asked = s.context.capture.requests();
        // Stops the test on a wrong count, because the lines below index into the list.
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[0], std::filesystem::path("Assets/Textures/Screenshots/SS_X_MAX_1.png"));
        EXPECT_EQ(asked[2], std::filesystem::path("Assets/Textures/Screenshots/SS_X_MAX_3.png"));
        EXPECT_EQ(s.context.prefs.GetInt("ScreenShToLast"), 3);
        EXPECT_TRUE(std::filesystem::is_directory(work / "Assets/Textures/Screenshots"));
        EXPECT_TRUE(s.context.log.Contains(engine::LogLevel::Info, "Took a screenshot!"));

        // The counter survives: a later run goes on from it.
        s.context.prefs.SetInt("ScreenShToLast", 41);
        // The stored value is the last number used, so 41 gives 42.
        s.bus->TakeScreenshotEvent();
        EXPECT_EQ(s.context.capture.requests().back().filename(), "SS_X_MAX_42.png");

        // At the largest number the numbering starts over instead of overflowing.
        s.context.prefs.SetInt("ScreenShToLast", std::numeric_limits<int>::max());
        s.bus->TakeScreenshotEvent();
        // Number 1 was asked for earlier as well. The requests leave no picture on disk here, and
        // only files that exist are passed over.
        EXPECT_EQ(s.context.capture.requests().back().filename(), "SS_X_MAX_1.png");

        // Pictures already there keep their numbers when the counter has been reset.
        for (const char* taken : {"SS_X_MAX_1.png", "SS_X_MAX_2.png", "SS_X_MAX_4.png"}) {
            std::ofstream(work / "Assets/Textures/Screenshots" / taken) << "kept";
        }
        // With no counter the search starts at 1. Files 1 and 2 exist, so 3 is used and stored;
        // the next try is 4, which exists too, so 5 follows.
        s.context.prefs.DeleteKey("ScreenShToLast");
        s.bus->TakeScreenshotEvent();
        EXPECT_EQ(s.context.capture.requests().back().filename(), "SS_X_MAX_3.png");
        s.bus->TakeScreenshotEvent();
        EXPECT_EQ(s.context.capture.requests().back().filename(), "SS_X_MAX_5.png");
        EXPECT_EQ(s.context.prefs.GetInt("ScreenShToLast"), 5);
    }
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace Quillmarch
