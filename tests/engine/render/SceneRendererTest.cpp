/*
 * Draws small scenes into an offscreen surface and checks the picture by reading single pixels
 * back. One helper owns the surface and the renderer, another an engine with a camera, lights and
 * a green ground; a test adds its shapes, draws, and asks the camera where a world point lands to
 * know which pixel to read. Colours are judged by rough kind or by comparing two spots or two
 * frames, and the renderer's counters show what went into a frame. The last test drives the screen
 * renderer through engine frames instead, where a requested capture causes the drawing.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextLabel3D.h"
#include "engine/render/GameFont.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GlSurface.h"
#include "support/TempDir.h"

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Vec3;
using testsupport::Bluish;
using testsupport::Brightness;
using testsupport::Greenish;
using testsupport::Reddish;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// A green ground with a camera above it, a sun and soft ambient light.
struct DrawnScene {
    // The screen is given the surface's size before the camera is made, so that its projection and
    // the pixels read back agree. The scene is registered with an empty builder and loaded at
    // once, because objects can only be created in a loaded scene.
    DrawnScene() {
        context.log.setEcho(false);
        context.screen.width = kWidth;
        context.screen.height = kHeight;
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.scenes().LoadNow("Test");
        GameObject& cam = scene().CreateObject("Main Camera");
        cam.transform().setPosition({0, 12, -7});
        cam.transform().LookAt({0, 0, 0});
        camera = &cam.AddComponent<engine::Camera>();
        GameObject& sun = scene().CreateObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        auto& light = sun.AddComponent<engine::Light>();
        light.castShadows = true;
        light.shadowStrength = 0.5f;
        auto& ambient = scene().CreateObject("Ambient").AddComponent<engine::Light>();
        ambient.type = engine::LightType::Ambient;
        ambient.color = {0.45f, 0.45f, 0.45f, 1};
        ambient.groundColor = {0.3f, 0.3f, 0.3f, 1};
        ground = &Shape("Ground", MeshShape::Quad, {0, 0, 0}, {20, 1, 20}, {0.3f, 0.8f, 0.3f, 1});
        // The ground only receives shadows.
        ground->castShadows = false;
    }
    engine::Scene& scene() { return *engine.scene(); }
    // Returns the renderer so that a test can change its mesh, material or shadow before drawing.
    // Each shape is an object of its own, found again through `gameObject()`.
    MeshRenderer& Shape(const char* name, MeshShape shape, Vec3 at, Vec3 scale, Color color) {
        GameObject& o = scene().CreateObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.shape = shape;
        r.material.color = color;
        return r;
    }
    // Where a world point lands on the picture.
    std::pair<int, int> At(Vec3 world) const {
        // The fraction is dropped to get a pixel. Rows count up from the bottom edge, which is why
        // the sky is read near kHeight.
        const Vec3 p = camera->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    // Declared before the engine, which is built with a reference to it: members are made in this
    // order and destroyed in reverse.
    engine::Context context;
    engine::Engine engine{context};
    engine::Camera* camera = nullptr;
    MeshRenderer* ground = nullptr;
};

// Holds the surface and the renderer in the order they depend on each other: the surface is made
// first and goes last, so its GL context is there for as long as the renderer. Without a surface
// or a font the renderer stays null, which the macro below checks before a test draws.
struct Drawing {
    Drawing() {
        if (!surface) return;
        const auto font = engine::FindGameFont();
        if (font) renderer = engine::SceneRenderer::Create(*font, error);
    }
    testsupport::GlSurface surface{kWidth, kHeight};
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::string error;
};

// A macro and not a function, since ASSERT returns from the function it stands in and has to end
// the test itself. The surface is checked first, as a null renderer would otherwise be blamed for
// a surface that could not be made.
#define QM_REQUIRE_RENDERER(d)  \
    QM_REQUIRE_GL((d).surface); \
    ASSERT_NE((d).renderer, nullptr) << (d).error

}  // namespace

TEST(SceneRenderer, ShapesAppearWhereTheCameraSeesThemInTheirColours) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    s.Shape("Red", MeshShape::Box, {-2, 0.5f, 1}, {1, 1, 1}, {0.9f, 0.15f, 0.15f, 1});
    s.Shape("Blue", MeshShape::Sphere, {2, 0.5f, 1}, {1, 1, 1}, {0.15f, 0.3f, 0.95f, 1});
    MeshRenderer& hidden = s.Shape("Hidden", MeshShape::Box, {0, 0.5f, -3}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    hidden.setEnabled(false);
    MeshRenderer& inactive = s.Shape("Inactive", MeshShape::Box, {2, 0.5f, -3}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    inactive.gameObject().SetActive(false);
    d.renderer->Draw(s.scene(), kWidth, kHeight);

    const auto [rx, ry] = s.At({-2, 0.5f, 1});
    const auto [bx, by] = s.At({2, 0.5f, 1});
    EXPECT_TRUE(Reddish(d.surface.Pixel(rx, ry)));
    EXPECT_TRUE(Bluish(d.surface.Pixel(bx, by)));
    // The first two points lie under the disabled renderer and the inactive object, where red
    // would show if either were drawn; the third is open ground.
    for (Vec3 p : {Vec3{0, 0, -3}, Vec3{2, 0, -3}, Vec3{0, 0, 2}}) {
        const auto [x, y] = s.At(p);
        EXPECT_TRUE(Greenish(d.surface.Pixel(x, y))) << p.x << ", " << p.z;
    }
    // Above the far edge of the ground, the sky.
    const Color sky = d.surface.Pixel(kWidth / 2, kHeight - 2);
    EXPECT_GT(sky.b, sky.r);
    // The ground, the red box and the blue sphere; the two hidden boxes are not counted.
    EXPECT_EQ(d.renderer->stats().meshes, 3);
}

// Renderers holding meshes of their own with the same vertices share one upload and one draw;
// the upload lasts as long as any of them.
TEST(SceneRenderer, MeshesOfTheSameVerticesAreDrawnTogether) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    // Each call builds a new mesh object with equal contents, so sharing has to come from
    // comparing vertices and not pointers.
    auto slab = [] { return std::make_shared<const engine::Mesh>(engine::BeveledBoxMesh({1, 1, 1}, 0.1f)); };
    MeshRenderer& red = s.Shape("Red", MeshShape::Box, {-2, 0.5f, 1}, {1, 1, 1}, {0.9f, 0.15f, 0.15f, 1});
    MeshRenderer& blue = s.Shape("Blue", MeshShape::Box, {2, 0.5f, 1}, {1, 1, 1}, {0.15f, 0.3f, 0.95f, 1});
    MeshRenderer& other = s.Shape("Other", MeshShape::Box, {0, 0.5f, -2}, {1, 1, 1}, {0.15f, 0.3f, 0.95f, 1});
    red.mesh = slab();
    blue.mesh = slab();
    other.mesh = std::make_shared<const engine::Mesh>(engine::SphereMesh(0.5f));
    d.renderer->shadowMapSize = 0;  // draws into the picture only
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const int together = d.renderer->stats().drawCalls;
    // Apart, each would take a draw of its own.
    blue.mesh = std::make_shared<const engine::Mesh>(engine::BeveledBoxMesh({1, 1, 1}, 0.2f));
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    EXPECT_EQ(d.renderer->stats().drawCalls, together + 1);

    // Blue holds another mesh by now, so this drops the last hold in the scene on the first slab's
    // vertices. The new slabs must be matched up with each other afresh.
    red.mesh.reset();
    red.mesh = slab();
    blue.mesh = slab();
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    EXPECT_EQ(d.renderer->stats().drawCalls, together);
    // With blue gone from the picture, red alone has to keep the shared upload alive and still be
    // drawn.
    blue.gameObject().SetActive(false);
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const auto [rx, ry] = s.At({-2, 0.5f, 1});
    EXPECT_TRUE(Reddish(d.surface.Pixel(rx, ry)));
}

TEST(SceneRenderer, TheSunCastsShadowsOnTheGround) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    GameObject& sun = *s.scene().Find("Sun");
    // At 45° the shadow is as long as the pillar is high, so it runs about 3 units from the
    // pillar's side at x = 0.5 to 3.5. The spot at x = 2 lies well inside it, and the one at -2 is
    // its mirror image in the light.
    sun.transform().setEulerAngles({45, 90, 0});  // falling toward +X
    s.Shape("Pillar", MeshShape::Box, {0, 1.5f, 0}, {1, 3, 1}, {0.8f, 0.8f, 0.8f, 1});
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const auto [sx, sy] = s.At({2.0f, 0, 0});   // beside the pillar, in its shadow
    const auto [lx, ly] = s.At({-2.0f, 0, 0});  // the same ground in the sun
    EXPECT_LT(Brightness(d.surface.Pixel(sx, sy)), Brightness(d.surface.Pixel(lx, ly)) * 0.8f);

    // Without shadows the two spots match.
    d.renderer->shadowMapSize = 0;
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    EXPECT_NEAR(Brightness(d.surface.Pixel(sx, sy)), Brightness(d.surface.Pixel(lx, ly)), 0.03f);
}

// Low spheres are traced at each pixel rather than drawn as meshes: they must still be round,
// stand in front of or behind other solids by their depth, and leave the ground round them.
TEST(SceneRenderer, LowSpheresAreRoundAndHiddenByDepth) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    s.Shape("Ball", MeshShape::LowSphere, {0, 1, 0}, {2, 2, 2}, {0.9f, 0.15f, 0.15f, 1});
    // A box behind the ball, and a small one between the ball and the camera.
    s.Shape("Behind", MeshShape::Box, {0, 1, 2}, {3, 3, 0.5f}, {0.15f, 0.3f, 0.95f, 1});
    // The small box is put on the line from the ball's centre to the camera, so both fall on the
    // same pixel and only depth decides which one shows.
    const Vec3 towardCamera = (s.camera->transform().position() - Vec3{0, 1, 0}).Normalized();
    s.Shape("InFront", MeshShape::Box, Vec3{0, 1, 0} + towardCamera * 2.5f, {0.4f, 0.4f, 0.4f},
            {0.15f, 0.3f, 0.95f, 1});
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    // `expected` points to one of the colour tests, so each row brings its own check.
    struct Case {
        const char* where;
        Vec3 point;
        bool (*expected)(Color);
    };
    // The ball has radius 1, so x = -0.6 is inside it yet clear of the small box, which is only
    // 0.4 wide. The point for the box behind lies on its front face, at z = 2 - 0.25 = 1.75.
    const Case cases[] = {
        {"the ball", {-0.6f, 1, 0}, Reddish},
        {"the box before the ball", {0, 1, 0}, Bluish},
        {"the box behind, beside the ball", {-1.35f, 1.9f, 1.75f}, Bluish},
        // Inside the square the ball is drawn on, outside the ball.
        {"the ground by the ball", {-1.08f, 0, -0.75f}, Greenish},
    };
    for (const Case& c : cases) {
        const auto [x, y] = s.At(c.point);
        EXPECT_TRUE(c.expected(d.surface.Pixel(x, y))) << c.where;
    }
    EXPECT_EQ(d.renderer->stats().triangles, 2 + 2 + 12 * 2 + 2) << "the ball is a square of two triangles";
}

// The programs for point lights and for balls are built when a frame first needs them.
TEST(SceneRenderer, PointLightsLightMeshesAndBallsNearThem) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    s.Shape("Box", MeshShape::Box, {-2, 0.5f, 0}, {1, 1, 1}, {0.4f, 0.4f, 0.4f, 1});
    s.Shape("Ball", MeshShape::LowSphere, {2, 0.5f, 0}, {1, 1, 1}, {0.4f, 0.4f, 0.4f, 1});
    const auto [bx, by] = s.At({-2, 1, 0});
    const auto [sx, sy] = s.At({2, 1, 0});
    // First without lamps, to have a brightness to compare with. The shapes are grey, so red in
    // the second picture can only come from the lamps.
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const float boxBefore = Brightness(d.surface.Pixel(bx, by));
    const float ballBefore = Brightness(d.surface.Pixel(sx, sy));
    for (const float x : {-2.0f, 2.0f}) {
        GameObject& lamp = s.scene().CreateObject("Lamp");
        // Each lamp is about 0.85 from the top of its own shape and about 4.1 from the other's,
        // just beyond the range of 4, so each shape is lit by its own lamp.
        lamp.transform().setPosition({x, 1.6f, -0.6f});
        auto& light = lamp.AddComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = {1, 0, 0, 1};
        light.intensity = 1.5f;
        light.range = 4;
    }
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    // The programs are built during the draw just made, so a failure to build them would be
    // reported here.
    EXPECT_TRUE(d.renderer->TakeFailures().empty());
    for (const Color c : {d.surface.Pixel(bx, by), d.surface.Pixel(sx, sy)}) EXPECT_GT(c.r, c.g + 0.1f);
    EXPECT_GT(Brightness(d.surface.Pixel(bx, by)), boxBefore + 0.05f);
    EXPECT_GT(Brightness(d.surface.Pixel(sx, sy)), ballBefore + 0.05f);
}

// The still board is drawn once and kept; each frame must still show what the scene holds now.
TEST(SceneRenderer, AKeptStillBoardFollowsTheSceneAndDrawsAsIfWhole) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    // Only the ground and the wall are marked still. The soldier is not, so it is drawn anew in
    // each frame.
    s.ground->gameObject().isStatic = true;
    MeshRenderer& wall = s.Shape("Wall", MeshShape::Box, {-2, 0.5f, 1}, {1, 1, 1}, {0.9f, 0.15f, 0.15f, 1});
    wall.gameObject().isStatic = true;
    MeshRenderer& soldier = s.Shape("Soldier", MeshShape::Sphere, {2, 0.5f, 1}, {1, 1, 1}, {0.15f, 0.3f, 0.95f, 1});
    // Reads the whole picture, four bytes a pixel, from the surface that was just drawn to; it has
    // to be called before the next draw.
    auto picture = [&] {
        std::vector<std::uint8_t> p(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    // Drawn whole on the first frame, kept from the second on.
    for (int frame = 0; frame < 3; ++frame) d.renderer->Draw(s.scene(), kWidth, kHeight);
    const auto [wx, wy] = s.At({-2, 0.5f, 1});
    const auto [sx, sy] = s.At({2, 0.5f, 1});
    EXPECT_TRUE(Reddish(d.surface.Pixel(wx, wy)));
    EXPECT_TRUE(Bluish(d.surface.Pixel(sx, sy)));

    // What moves is drawn over the kept board, and leaves no trace where it was.
    soldier.transform().setPosition({0, 0.5f, -2});
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const auto [nx, ny] = s.At({0, 0.5f, -2});
    EXPECT_TRUE(Bluish(d.surface.Pixel(nx, ny)));
    EXPECT_TRUE(Greenish(d.surface.Pixel(s.At({2, 0, 1.8f}).first, s.At({2, 0, 1.8f}).second)));

    // A still object that changes after all is drawn again, from the very frame it changes.
    wall.material.color = {0.15f, 0.3f, 0.95f, 1};
    // Three frames, because the change must show in the first, when the old board no longer holds,
    // and also in the later ones, which may use a newly kept board.
    for (int frame = 0; frame < 3; ++frame) {
        d.renderer->Draw(s.scene(), kWidth, kHeight);
        EXPECT_TRUE(Bluish(d.surface.Pixel(wx, wy))) << frame;
    }
    // The pixel where the wall was seen must now show the ground, so a board kept with the old
    // wall would be caught.
    wall.transform().setPosition({-2, 0.5f, -3});
    for (int frame = 0; frame < 3; ++frame) {
        d.renderer->Draw(s.scene(), kWidth, kHeight);
        EXPECT_TRUE(Greenish(d.surface.Pixel(wx, wy))) << frame;
    }
    // Taken after several frames without a change, so it shows the kept board with the soldier
    // drawn over it.
    const std::vector<std::uint8_t> kept = picture();

    // The same frame drawn whole, with nothing kept, differs at most along a few edges.
    s.ground->gameObject().isStatic = false;
    wall.gameObject().isStatic = false;
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const std::vector<std::uint8_t> whole = picture();
    int differing = 0;
    // Goes pixel by pixel and compares red, green and blue but not alpha. The break counts a pixel
    // once even if several channels differ by more than 24 of 255.
    for (std::size_t i = 0; i < whole.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int{whole[i + c]} - int{kept[i + c]}) > 24) {
                ++differing;
                break;
            }
        }
    }
    // One pixel in a hundred: 270 × 480 / 100 = 1296.
    EXPECT_LT(differing, kWidth * kHeight / 100);
}

TEST(SceneRenderer, TransparentAndSpriteSurfacesBlendOverTheGround) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    // The bare ground is drawn first, as the glass is judged by how much red it adds at the same
    // pixel.
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const auto [x, y] = s.At({0, 0, 0});
    const Color groundOnly = d.surface.Pixel(x, y);

    // Lies slightly above the ground so that the two do not share a depth. It casts no shadow,
    // which would darken the ground and blur the comparison.
    MeshRenderer& glass = s.Shape("Glass", MeshShape::Quad, {0, 0.05f, 0}, {2, 1, 2}, {1, 0, 0, 0.5f});
    glass.castShadows = false;
    auto& marker = s.scene().CreateObject("Marker").AddComponent<engine::SpriteRenderer>();
    marker.transform().setPosition({3, 0.02f, 0});
    marker.sprite = engine::SpriteShape::Circle;
    marker.material.color = {0.1f, 0.2f, 1, 1};
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const Color blended = d.surface.Pixel(x, y);
    EXPECT_GT(blended.r, groundOnly.r + 0.2f);
    EXPECT_GT(blended.g, 0.2f);  // the ground still shows through
    const auto [mx, my] = s.At({3, 0, 0});
    EXPECT_TRUE(Bluish(d.surface.Pixel(mx, my)));
    // The circle's corner stays clear.
    const auto [cx, cy] = s.At({3.47f, 0, 0.47f});
    EXPECT_TRUE(Greenish(d.surface.Pixel(cx, cy)));
}

TEST(SceneRenderer, LabelsFaceTheCameraOverEverythingWithTheirOutline) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    // A wall between the camera and the label's position: the label still shows.
    s.Shape("Wall", MeshShape::Box, {0, 1, -1.5f}, {4, 2, 0.2f}, {0.9f, 0.15f, 0.15f, 1});
    GameObject& counter = s.scene().CreateObject("Counter");
    counter.transform().setPosition({0, 1, 0});
    auto& label = counter.AddComponent<engine::TextLabel3D>();
    label.text = "8";
    label.fontSize = 1.5f;
    label.color = Color::White();
    label.outlineColor = Color::Black();
    label.outlineWidth = 0.1f;
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    const auto [x, y] = s.At({0, 1, 0});
    // The pixel at the label's centre may fall on the fill or on the outline of the digit, so
    // pixels of both kinds are counted in the surroundings. White asks for more than 0.9 in each
    // channel, which the red wall and the green ground do not reach.
    const auto around = d.surface.Around(x, y, 14);
    const auto white =
        std::count_if(around.begin(), around.end(), [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    const auto black = std::count_if(around.begin(), around.end(), [](Color c) { return Brightness(c) < 0.12f; });
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    EXPECT_EQ(d.renderer->stats().labels, 1);
}

TEST(SceneRenderer, TheUiIsDrawnOnTopOfTheWorld) {
    Drawing d;
    QM_REQUIRE_RENDERER(d);
    DrawnScene s;
    s.Shape("Red", MeshShape::Box, {0, 0.5f, 0}, {3, 1, 3}, {0.9f, 0.15f, 0.15f, 1});
    GameObject& canvasObject = s.scene().CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The reference equals the picture's size, so one canvas unit is one pixel and the panel is 60
    // pixels wide.
    canvas.referenceResolution = {kWidth, kHeight};
    canvasObject.AddComponent<engine::RectTransform>().Stretch();
    GameObject& panel = s.scene().CreateObject("Panel", &canvasObject);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {60, 60};
    auto& image = panel.AddComponent<engine::Image>();
    image.shape = engine::ImageShape::Circle;
    image.color = {0.1f, 0.8f, 0.2f, 1};
    d.renderer->Draw(s.scene(), kWidth, kHeight);
    EXPECT_TRUE(Greenish(d.surface.Pixel(kWidth / 2, kHeight / 2)));
    // Outside the circle (its rectangle's corner), the box shows.
    EXPECT_TRUE(Reddish(d.surface.Pixel(kWidth / 2 + 28, kHeight / 2 + 28)));
}

TEST(ScreenRenderer, SavesTheFrameForEveryCaptureAskedFor) {
    testsupport::GlSurface surface{kWidth, kHeight};
    QM_REQUIRE_GL(surface);
    std::string error;
    // Made before the scene and its engine, so it is destroyed after the engine it gets installed
    // in.
    auto renderer = engine::ScreenRenderer::Create(error);
    ASSERT_NE(renderer, nullptr) << error;
    DrawnScene s;
    renderer->Install(s.engine, true);
    // Installed with `true`, the renderer draws only for a capture: this frame has none and leaves
    // the count at 0, while the next has one and raises it to 1.
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(renderer->framesDrawn(), 0);  // nothing asked for: nothing drawn
    testsupport::TempDir dir;
    // The folder `shots` is not made by the test, so the file can only appear if saving creates
    // it.
    s.context.capture.Request(dir / "shots" / "one.png");
    s.engine.Frame(1.0f / 60);
    EXPECT_EQ(renderer->framesDrawn(), 1);
    EXPECT_FALSE(s.context.capture.pending());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "shots" / "one.png"));
}
