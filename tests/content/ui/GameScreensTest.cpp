/*
 * Boots the whole game scene for each case and checks its screens through UI state, event bus
 * values and the list of items the UI draws. A game starts on the title screen; Play jumps to a
 * level and presses the play button, and the tests step further frames where something has to fade
 * or grow. The helpers turn the result into geometry: what is painted under an object, whether an
 * icon stays in its banner, and whether a screen point looks at a tile.
 */
#include "content/ui/GameScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/PlayButton.h"
#include "armies/PlayerObject.h"
#include "core/EventManager.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "presentation/TutorialController.h"
#include "presentation/UIController.h"
#include "support/GameFixture.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {
namespace {

// The real game scene, its first level built behind the title screen.
struct Game : testsupport::GameFixture {
    Game() {
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // boot is recorded and construction goes on.
        EXPECT_EQ(Boot(), "");
        Step();
        ui = scene().FindComponent<UIController>();
    }
    // Plays level `n` (the first level waits behind the title screen already), as the debug
    // screen jumps to it, and presses "Play".
    void Play(int n) {
        EventManager* bus = EventManager::Instance(context);
        if (n > 1) {
            // The finished count goes in before the load is forced, 1 for level 3. Level 1 has to
            // skip this, as n - 2 would be -1.
            bus->SetTotalLevelsFinishedEvent(n - 2);
            bus->ForceLoadLevelEvent(n);
        }
        std::string problem;
        ASSERT_TRUE(app::PressPlayButton(engine, kFrame, 2.0f, problem)) << problem;
    }
    UIController* ui = nullptr;
};

// The draw list's items painted by `object` or anything under it.
std::vector<engine::UiDrawItem> DrawnUnder(const engine::Scene& scene, const engine::GameObject& object) {
    std::vector<engine::UiDrawItem> out;
    for (const engine::UiDrawItem& item : engine::CollectUiDrawList(scene)) {
        // The walk begins at the painting object itself and ends at a root, whose parent is null.
        // Matches keep their order in the draw list.
        for (const engine::GameObject* o = &item.source->gameObject(); o; o = o->parent()) {
            if (o == &object) {
                out.push_back(item);
                break;
            }
        }
    }
    return out;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Edges that should coincide can differ by float rounding, so an overhang of up to 0.01 still
    // counts as inside.
    constexpr float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.max().x <= outer.max().x + e &&
           inner.max().y <= outer.max().y + e;
}

TEST(GameScreens, PlayOnTheTitleScreenStartsTheFirstLevel) {
    Game game;
    ASSERT_NE(game.ui, nullptr);
    EXPECT_EQ(game.ui->currentLevelLabel->text, "Level 1");
    EXPECT_TRUE(game.ui->menuTitleScreen->activeSelf());
    EXPECT_EQ(EventManager::Instance(game.context)->GetGameStateEvent(), GameState::Menu);

    std::string problem;
    ASSERT_TRUE(app::PressPlayButton(game.engine, game.kFrame, 2.0f, problem)) << problem;
    EXPECT_FALSE(game.ui->menuTitleScreen->activeSelf());
    EXPECT_EQ(EventManager::Instance(game.context)->GetGameStateEvent(), GameState::Playing);
}

TEST(GameScreens, TheDebugJumpShowsTheChosenLevelNumber) {
    Game game;
    game.ui->OnDebugButtonPressed();
    game.ui->levelInputField->text = " 12 ";
    game.ui->OnDebugLoadLevel();
    EXPECT_EQ(EventManager::Instance(game.context)->GetTotalLevelsFinishedEvent(), 11);
    EXPECT_EQ(game.ui->currentLevelLabel->text, "Level 12");
    EXPECT_TRUE(game.StepUntil([&] { return !game.ui->menuTitleScreen->activeSelf(); }, 0.5f));
    game.StepUntil([&] { return !game.ui->IsLoadingScreen(); }, 0.5f);

    // The jump started the level; uncovering it does not start it a second time.
    int started = 0;
    for (const auto& report : game.context.vendix.reports()) started += report.event == "level_started";
    EXPECT_EQ(started, 1);
    auto* armies = EventManager::Instance(game.context)->GetPlayerObjectsEvent();
    ASSERT_NE(armies, nullptr);
    std::size_t inScene = 0;
    for (engine::GameObject* root : game.scene().roots())
        inScene += root->GetComponentsInChildren<PlayerObject>().size();
    EXPECT_GT(armies->size(), 0u);
    // Armies are counted once in the object tree and once in the bus's list. One left over from
    // the level behind the title screen, no longer listed by the bus, would make the two differ.
    EXPECT_EQ(inScene, armies->size());
}

TEST(GameScreens, TheEndBannersDrawNothingUntilTheyGrowAndTheirIconsStayInside) {
    // Pointers to members let one test body run both endings: `end` is the handler to call and
    // `banner` the field holding the rect to watch.
    struct Case {
        const char* what;
        void (UIController::*end)();
        engine::Handle<engine::RectTransform> UIController::*banner;
    };
    const Case cases[] = {{"won", &UIController::OnLevelFinished, &UIController::levelFinishedImage},
                          {"lost", &UIController::OnLevelFailed, &UIController::levelFailedImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        game.Play(1);
        engine::GameObject& banner = (game.ui->*c.banner)->gameObject();
        EXPECT_TRUE(DrawnUnder(game.scene(), banner).empty());

        (game.ui->*c.end)();
        for (int frame = 0; frame < 30; ++frame) {
            game.Step();
            const std::vector<engine::UiDrawItem> drawn = DrawnUnder(game.scene(), banner);
            // `own` is the banner's own item. While nothing is drawn it equals end() and the loop
            // below has nothing to visit; an icon drawn alone stops at the assertion before `own`
            // is dereferenced.
            const auto own = std::find_if(drawn.begin(), drawn.end(),
                                          [&](const auto& item) { return &item.source->gameObject() == &banner; });
            for (const engine::UiDrawItem& item : drawn) {
                if (item.kind != engine::UiDrawItem::Kind::Image) continue;
                ASSERT_NE(own, drawn.end()) << "an icon is drawn without its banner";
                EXPECT_TRUE(Inside(item.rect, own->rect));
            }
        }
        // Frames that draw nothing pass the loop above, so this count is what proves that the
        // banner has appeared after 30 frames.
        const std::vector<engine::UiDrawItem> shown = DrawnUnder(game.scene(), banner);
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const auto& item) { return item.kind == engine::UiDrawItem::Kind::Image; }),
                  2);  // the banner and its icon
    }
}

// Whether the screen point `p` shows a tile of the level: the ray through it meets a tile's top,
// its ground level or its underside within the tile's cell.
bool ShowsBoard(const engine::Camera& camera, const EventManager& bus, engine::Vec2 p) {
    const engine::Ray ray = camera.ScreenPointToRay(p);
    for (const float h : {-0.14f, 0.0f, 0.48f}) {
        // A ray parallel to the ground meets no horizontal plane, and the division below would be
        // by zero.
        if (ray.direction.y == 0) continue;
        // Solves origin.y + t * direction.y = h for t. From a height of 10 with direction.y at
        // -0.8, the plane h = 0 is met at t = 12.5.
        const engine::Vec3 q = ray.GetPoint((h - ray.origin.y) / ray.direction.y);
        // Both loops run until the bus answers null, so the grid's size need not be known. The
        // first column without a tile at y = 0 ends the search.
        for (int x = 0; bus.GetTileEvent(x, 0); ++x) {
            for (int y = 0; const TileBase* tile = bus.GetTileEvent(x, y); ++y) {
                const engine::Vec3 c = tile->WorldPosition();
                // A tile without a game object shows nothing, so text may lie over its cell. Cells
                // are one unit wide: a centre at x = 2 covers 1.5 to 2.5.
                if (tile->GameObject() && std::abs(q.x - c.x) <= 0.5f && std::abs(q.z - c.z) <= 0.5f) return true;
            }
        }
    }
    return false;
}

TEST(GameScreens, TheTutorialLineNeverCoversTheBoard) {
    for (const engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{1200, 960}, engine::Vec2{540, 1200}}) {
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " on " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            Game game;
            game.context.screen.width = static_cast<int>(screen.x);
            game.context.screen.height = static_cast<int>(screen.y);
            game.Play(level);
            const auto* tutorial = game.scene().FindComponent<TutorialController>();
            const engine::Camera* camera = engine::Camera::Main(game.scene());
            ASSERT_TRUE(tutorial && camera);
            // Without this the sampling below could pass on the line of another level's tutorial.
            ASSERT_EQ(tutorial->CurrentTutorial(), level);
            const engine::Rect line = engine::RectTransform::Of(tutorial->tutorialText->gameObject())->screenRect();
            EXPECT_GT(line.y, 0);
            EXPECT_LT(line.max().y, screen.y);
            for (int i = 0; i <= 20; ++i) {
                for (int j = 0; j <= 4; ++j) {
                    const engine::Vec2 p{line.x + line.width * i / 20, line.y + line.height * j / 4};
                    ASSERT_FALSE(ShowsBoard(*camera, *EventManager::Instance(game.context), p)) << p.x << ", " << p.y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Quillmarch
