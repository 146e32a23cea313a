#include "engine/graphics/Camera.h"

#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

struct CameraScene {
    CameraScene() {
        context.log.setEcho(false);
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.scenes().LoadNow("Test");
    }
    engine::Scene& scene() { return *engine.scene(); }
    // Above the origin looking down at it from behind, as the game's camera does.
    Camera& LookingDown(const char* name = "Main Camera") {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().setPosition({0, 14, -8});
        object.transform().LookAt({0, 0, 0});
        return object.AddComponent<Camera>();
    }
    engine::Context context;
    engine::Engine engine{context};
};

}  // namespace

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    CameraScene s;
    Camera& camera = s.LookingDown();
    s.context.screen.width = 540;
    s.context.screen.height = 960;
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-4.5f, 0, 3}, Vec3{4, 1, -5}}) {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        const Vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
    }
    // The point looked at is the middle of the screen; +Z is up the screen and +X to the right.
    const Vec3 middle = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(middle.x, 270, 0.01f);
    EXPECT_NEAR(middle.y, 480, 0.01f);
    EXPECT_NEAR(middle.z, (Vec3{0, 14, -8}).Magnitude(), 1e-3f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 0, 2}).y, middle.y);
    EXPECT_GT(camera.WorldToScreenPoint({2, 0, 0}).x, middle.x);
}

TEST(Camera, RayFromTheScreenMeetsTheGroundWhereThePointIs) {
    CameraScene s;
    Camera& camera = s.LookingDown();
    const Vec3 target{2, 0, 3};
    const Vec3 screen = camera.WorldToScreenPoint(target);
    const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    const float t = -ray.origin.y / ray.direction.y;
    const Vec3 hit = ray.GetPoint(t);
    EXPECT_NEAR(hit.x, target.x, 1e-3f);
    EXPECT_NEAR(hit.z, target.z, 1e-3f);
}

// The portrait layout stays whole on any window: wider windows keep the height in view,
// narrower ones the width.
TEST(Camera, KeepsTheReferenceShapeInViewAtAnyWindowShape) {
    CameraScene s;
    Camera& camera = s.LookingDown();
    camera.setPixelSize({540, 960});
    const Vec3 edge = camera.ScreenToWorldPoint({540, 480, 10});  // right edge, middle height
    const Vec3 top = camera.ScreenToWorldPoint({270, 960, 10});   // top edge, middle
    struct Case {
        Vec2 size;
        bool keepsWidth;
        bool keepsHeight;
    };
    for (const Case& c :
         {Case{{1080, 1920}, true, true}, Case{{1920, 1080}, false, true}, Case{{400, 1200}, true, false}}) {
        SCOPED_TRACE(c.size.x);
        camera.setPixelSize(c.size);
        const Vec3 e = camera.WorldToScreenPoint(edge);
        const Vec3 t = camera.WorldToScreenPoint(top);
        // Inside the screen in both directions, and exactly on the edge in the kept one.
        EXPECT_LE(e.x, c.size.x + 0.01f);
        EXPECT_LE(t.y, c.size.y + 0.01f);
        if (c.keepsWidth) {
            EXPECT_NEAR(e.x, c.size.x, 0.5f);
        }
        if (c.keepsHeight) {
            EXPECT_NEAR(t.y, c.size.y, 0.5f);
        }
    }
}

TEST(Camera, MainIsTheFirstEnabledActiveCameraMarkedMain) {
    CameraScene s;
    EXPECT_EQ(Camera::Main(s.scene()), nullptr);
    Camera& off = s.LookingDown("Switched off");
    off.setEnabled(false);
    Camera& hidden = s.LookingDown("Hidden");
    hidden.gameObject().SetActive(false);
    Camera& other = s.LookingDown("Minimap");
    other.isMain = false;
    Camera& main = s.LookingDown();
    EXPECT_EQ(Camera::Main(s.scene()), &main);
    // First in the scene's order, whatever the order the cameras were made or switched on in.
    Camera& inside = s.scene().CreateObject("Inside", &hidden.gameObject()).AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(s.scene()), &main);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(s.scene()), &hidden);
    hidden.setEnabled(false);
    EXPECT_EQ(Camera::Main(s.scene()), &inside);
    off.setEnabled(true);
    EXPECT_EQ(Camera::Main(s.scene()), &off);
}
