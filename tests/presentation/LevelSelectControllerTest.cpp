#include "presentation/LevelSelectController.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "presentation/UIController.h"
#include "sim/HeadlessGame.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch {
namespace {

std::unique_ptr<sim::HeadlessGame> Game(const testsupport::TempDir& data, std::optional<int> level,
                                        const std::string& swipes) {
    sim::HeadlessGame::Settings settings;
    settings.dataDir = data.path().string();
    settings.level = level;
    settings.swipes = swipes;
    return testsupport::PlayedGame(settings);
}

LevelSelectController& Select(sim::HeadlessGame& game) {
    return *game.Engine().scenes().current()->FindComponent<LevelSelectController>();
}

const LevelSelectController::Entry* Find(const std::vector<LevelSelectController::Page>& pages, int id) {
    for (const auto& page : pages) {
        for (const auto& entry : page.levels) {
            if (entry.id == id) return &entry;
        }
    }
    return nullptr;
}

TEST(LevelSelectController, ChaptersInTheirOrderWithEveryLevelOnce) {
    testsupport::TempDir data;
    auto game = Game(data, std::nullopt, "");
    ASSERT_TRUE(game);
    const auto pages = Select(*game).Pages();
    std::vector<std::string> chapters;
    int levels = 0;
    for (const auto& page : pages) {
        // A chapter longer than a page goes on over the next pages.
        if (chapters.empty() || chapters.back() != page.chapter) chapters.push_back(page.chapter);
        levels += static_cast<int>(page.levels.size());
        EXPECT_LE(page.levels.size(), LevelSelectController::CELLS_PER_PAGE);
    }
    EXPECT_EQ(chapters, (std::vector<std::string>{"Sliding", "Merging", "Power-ups", "Battles", "Sticky tiles",
                                                  "Boosters", "Minefields", "Sawblades", "Moving obstacles", "Mixed"}));
    EXPECT_EQ(levels, 82);
    // Level 4 teaches merging between the sliding levels 3 and 5.
    ASSERT_GE(pages[0].levels.size(), 4u);
    EXPECT_EQ(pages[0].levels[3].id, 5);
    // Nothing won: only the first level is open.
    EXPECT_TRUE(Find(pages, 1)->unlocked);
    EXPECT_FALSE(Find(pages, 1)->won);
    EXPECT_FALSE(Find(pages, 2)->unlocked);
}

// A won level is played again from the select; its win leaves the progress as it was, and the
// next level is the catalogue's own choice again.
TEST(LevelSelectController, AWonLevelIsReplayedWithoutTouchingTheProgress) {
    testsupport::TempDir data;
    auto game = Game(data, 5, "RD");  // the jump marks 1 to 4 as won; RD wins 5 in par
    ASSERT_TRUE(game);
    ASSERT_EQ(game->Report().outcome, "won");
    LevelSelectController& select = Select(*game);
    const auto pages = select.Pages();
    EXPECT_TRUE(Find(pages, 4)->won);
    EXPECT_EQ(Find(pages, 4)->stars, 0);  // won before there were records
    EXPECT_EQ(Find(pages, 5)->stars, 3);
    EXPECT_TRUE(Find(pages, 6)->unlocked);
    EXPECT_FALSE(Find(pages, 6)->won);
    EXPECT_FALSE(Find(pages, 7)->unlocked);

    EventManager& bus = *EventManager::Instance(game->Context());
    const int last = bus.GetLastLevelFinishedEvent();
    const int total = bus.GetTotalLevelsFinishedEvent();
    select.Open();
    ASSERT_EQ(select.PageIndex(), 0u);  // Sliding: 1, 2, 3, 5, 6, ...
    select.CellPressed(2);              // level 3
    game->Wait(0.5f);
    auto* levels = game->Engine().scenes().current()->FindComponent<LevelManager>();
    ASSERT_TRUE(levels->currentLevel());
    EXPECT_EQ(levels->currentLevel()->id, 3);
    const auto* ui = game->Engine().scenes().current()->FindComponent<UIController>();
    EXPECT_EQ(ui->currentLevelLabel->text, "Level 3");
    ASSERT_TRUE(game->Move('U'));
    ASSERT_TRUE(game->Move('D'));
    game->StepUntilSettled();
    EXPECT_EQ(game->State().state, GameState::GameEndedVictory);
    EXPECT_EQ(bus.GetLastLevelFinishedEvent(), last);
    EXPECT_EQ(bus.GetTotalLevelsFinishedEvent(), total);
    bus.RestartGameEvent();
    EXPECT_EQ(levels->currentLevel()->id, 6);
}

}  // namespace
}  // namespace Quillmarch
