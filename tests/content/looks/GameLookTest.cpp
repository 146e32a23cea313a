#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/PlayButton.h"
#include "armies/CounterLabel.h"
#include "armies/EnemySoldier.h"
#include "armies/PlayerSoldier.h"
#include "engine/graphics/Camera.h"
#include "engine/render/ScreenRenderer.h"
#include "support/GameFixture.h"
#include "support/GlSurface.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"
#include "tilemap/TilemapData.h"
#include "tilemap/TilemapManager.h"

using engine::Color;
using engine::Vec3;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A catalogue of one level: three soldiers of ours facing two of theirs down a corridor.
std::string WriteCatalogue(const std::filesystem::path& dir) {
    Quillmarch::TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    if (!Quillmarch::ReadLevelGrid("# # # # # # #\n# P3 - - - E2 #\n# # # # # # #\n", level, problem)) return problem;
    level.id = 1;
    std::filesystem::create_directories(dir);
    if (!Quillmarch::WriteLevelFile(dir / "Level_1.json", level, problem)) return problem;
    std::ofstream(dir / "catalogue.json") << R"({"levels": ["Level_1.json"], "highestID": 1, "minRestartLevel": 1,
                                                 "maxRestartLevel": 2, "testModeLevel": null})";
    return {};
}

// How close two colours are in hue, whatever the light: their channels in proportion.
float HueDistance(Color a, Color b) {
    const float sa = a.r + a.g + a.b + 1e-4f;
    const float sb = b.r + b.g + b.b + 1e-4f;
    return std::fabs(a.r / sa - b.r / sb) + std::fabs(a.g / sa - b.g / sb) + std::fabs(a.b / sa - b.b / sb);
}

template <class Soldier>
std::vector<Vec3> BodiesOf(engine::Scene& scene) {
    std::vector<Vec3> out;
    for (engine::GameObject* root : scene.roots()) {
        for (Soldier* s : root->GetComponentsInChildren<Soldier>())
            out.push_back(s->transform().position() + Vec3{0, 0.22f, 0});
    }
    return out;
}

}  // namespace

// The picture a player sees: the ground in the level's colour, blue soldiers and red ones where
// the armies stand, and the counters readable over them.
TEST(GameLook, ALevelShowsItsGroundItsArmiesAndTheirCounters) {
    testsupport::GlSurface surface{kWidth, kHeight};
    QM_REQUIRE_GL(surface);
    std::string error;
    auto renderer = engine::ScreenRenderer::Create(error);
    ASSERT_NE(renderer, nullptr) << error;

    testsupport::GameFixture game;
    game.context.screen.width = kWidth;
    game.context.screen.height = kHeight;
    ASSERT_EQ(WriteCatalogue(game.dataDir / "levels"), "");
    game.options.levelsDir = game.dataDir / "levels";
    ASSERT_EQ(game.Boot(), "");
    ASSERT_TRUE(Quillmarch::app::PressPlayButton(game.engine, testsupport::GameFixture::kFrame, 10, error)) << error;
    game.Step(60);  // the soldiers gather and the title screen is gone
    renderer->Render(game.scene(), game.context);

    const engine::Camera* camera = engine::Camera::Main(game.scene());
    ASSERT_NE(camera, nullptr);
    auto pixel = [&](Vec3 world) {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return surface.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // Beyond the grid's edge lies the ground, in the colour the level was given.
    const Color groundColour = game.scene().FindComponent<Quillmarch::TilemapManager>()->GroundColor();
    EXPECT_LT(HueDistance(pixel({0, -0.14f, -3.0f}), groundColour), 0.12f);

    const auto blue = BodiesOf<Quillmarch::PlayerSoldier>(game.scene());
    const auto red = BodiesOf<Quillmarch::EnemySoldier>(game.scene());
    ASSERT_EQ(blue.size(), 3u);
    ASSERT_EQ(red.size(), 2u);
    for (Vec3 p : blue) EXPECT_TRUE(testsupport::Bluish(pixel(p))) << p.x << ", " << p.z;
    for (Vec3 p : red) EXPECT_TRUE(testsupport::Reddish(pixel(p))) << p.x << ", " << p.z;

    // Each army's counter: its number in white with a dark outline round it.
    int counters = 0;
    for (engine::GameObject* root : game.scene().roots()) {
        for (auto* label : root->GetComponentsInChildren<Quillmarch::CounterLabel>()) {
            ++counters;
            EXPECT_TRUE(label->text == "3" || label->text == "2") << label->text;
            const Vec3 at = camera->WorldToScreenPoint(label->transform().position());
            const auto around = surface.Around(static_cast<int>(at.x), static_cast<int>(at.y), 10);
            const auto white = std::count_if(around.begin(), around.end(), [](Color c) {
                return std::min({c.r, c.g, c.b}) > 0.9f;
            });
            const auto dark =
                std::count_if(around.begin(), around.end(), [](Color c) { return testsupport::Brightness(c) < 0.25f; });
            EXPECT_GT(white, 25) << label->text;
            EXPECT_GT(dark, 25) << label->text;
        }
    }
    EXPECT_EQ(counters, 2);
}
