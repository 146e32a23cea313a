#include "content/ui/GameScreens.h"

#include <gtest/gtest.h>

#include "app/PlayButton.h"
#include "core/EventManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "player/PlayerObject.h"
#include "presentation/UIController.h"
#include "support/GameFixture.h"

namespace Quillmarch {
namespace {

// The real game scene, its first level built behind the title screen.
struct Game : testsupport::GameFixture {
    Game() {
        EXPECT_EQ(Boot(), "");
        Step();
        ui = scene().FindComponent<UIController>();
    }
    UIController* ui = nullptr;
};

TEST(GameScreens, PlayOnTheTitleScreenStartsTheFirstLevel) {
    Game game;
    ASSERT_NE(game.ui, nullptr);
    EXPECT_EQ(game.ui->currentLevelLabel->text, "Level 1");
    EXPECT_TRUE(game.ui->menuTitleScreen->activeSelf());
    EXPECT_EQ(EventManager::Instance()->GetGameStateEvent(), GameState::Menu);

    std::string problem;
    ASSERT_TRUE(app::PressPlayButton(game.engine, game.kFrame, 2.0f, problem)) << problem;
    EXPECT_FALSE(game.ui->menuTitleScreen->activeSelf());
    EXPECT_EQ(EventManager::Instance()->GetGameStateEvent(), GameState::Playing);
}

TEST(GameScreens, TheDebugJumpShowsTheChosenLevelNumber) {
    Game game;
    game.ui->OnDebugButtonPressed();
    game.ui->levelInputField->text = " 12 ";
    game.ui->OnDebugLoadLevel();
    EXPECT_EQ(EventManager::Instance()->GetTotalLevelsFinishedEvent(), 11);
    EXPECT_EQ(game.ui->currentLevelLabel->text, "Level 12");
    EXPECT_TRUE(game.StepUntil([&] { return !game.ui->menuTitleScreen->activeSelf(); }, 0.5f));
    game.StepUntil([&] { return !game.ui->isLoadingScreen(); }, 0.5f);

    // The jump started the level; uncovering it does not start it a second time.
    int started = 0;
    for (const auto& report : game.context.vendix.reports()) started += report.event == "level_started";
    EXPECT_EQ(started, 1);
    auto* armies = EventManager::Instance()->GetPlayerObjectsEvent();
    ASSERT_NE(armies, nullptr);
    std::size_t inScene = 0;
    for (engine::GameObject* root : game.scene().roots()) inScene += root->GetComponentsInChildren<PlayerObject>().size();
    EXPECT_GT(armies->size(), 0u);
    EXPECT_EQ(inScene, armies->size());
}

}  // namespace
}  // namespace Quillmarch
