/*
 * Plays shipped levels in a headless game and checks which caption is shown, which cells it marks
 * and when it goes away. What a player has already seen is kept in the data directory, so games
 * started one after another on the same directory act as one player.
 */
#include "presentation/CaptionController.h"

#include <gtest/gtest.h>

#include "content/LevelAssets.h"
#include "engine/scene/Scene.h"
#include "sim/HeadlessGame.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The current scene must hold a caption controller. The reference is good only while that game and
// its scene live.
CaptionController& Captions(sim::HeadlessGame& game) {
    return *game.Engine().scenes().current()->FindComponent<CaptionController>();
}

// On failure the problem is recorded and the result is null, so callers check it before use.
std::unique_ptr<sim::HeadlessGame> Start(const testsupport::TempDir& data, int level) {
    sim::HeadlessGame::Settings settings;
    settings.dataDir = data.path().string();
    settings.level = level;
    settings.quiet = true;
    std::string problem;
    auto game = sim::HeadlessGame::Start(settings, problem);
    EXPECT_TRUE(game) << problem;
    return game;
}

// The ring goes round what the level brings in, whatever else stands on the board.
TEST(CaptionController, RingsTheNewestThingOfTheLevel) {
    // Each pair is a level and the fewest cells to be marked. Without that minimum an empty result
    // would pass, as the loop over the cells would check nothing.
    const std::pair<int, std::size_t> cases[] = {{4, 2}, {15, 1}, {21, 2}, {36, 1}, {41, 2}, {46, 1}};
    for (const auto& [id, atLeast] : cases) {
        std::string problem;
        const auto level =
            ReadLevelFile(content::ShippedLevelsDir() / ("Level_" + std::to_string(id) + ".json"), problem);
        ASSERT_TRUE(level) << problem;
        const Cells cells = CaptionController::NewestThing(*level);
        EXPECT_GE(cells.size(), atLeast) << id;
        for (const auto& [x, y] : cells) {
            const TileData cell = level->GetTile(x, y, false);
            switch (id) {
                case 4:
                    EXPECT_EQ(cell.tileObjectData.objectType, TileObjectType::Player);
                    break;
                case 15:
                    EXPECT_EQ(cell.tileObjectData.objectType, TileObjectType::Add);
                    break;
                case 21:
                    EXPECT_EQ(cell.tileObjectData.objectType, TileObjectType::Enemy);
                    break;
                case 36:
                    EXPECT_EQ(cell.tileTypeData.tileType, TileType::Minefield);
                    break;
                case 41:
                    EXPECT_EQ(cell.tileTypeData.tileType, TileType::Sawblade);
                    break;
                default:
                    // Level 46 comes here: its marked cell is where the first obstacle starts.
                    EXPECT_EQ(std::pair(x, y), std::pair(level->obstacles[0].fromX, level->obstacles[0].fromY));
            }
        }
    }
}

// Shown until the first swipe, once per player; played from the level select, shown again.
TEST(CaptionController, ShownOnceUntilTheFirstSwipeAndAgainFromTheSelect) {
    testsupport::TempDir data;
    {
        auto game = Start(data, 15);
        ASSERT_TRUE(game);
        EXPECT_EQ(Captions(*game).Shown(), "Grey soldiers join the first army that reaches them");
        EXPECT_EQ(Captions(*game).Marked().size(), 1u);
        // The move must be accepted, since it is the first swipe that hides the caption.
        ASSERT_TRUE(game->Move('R'));
        EXPECT_FALSE(Captions(*game).Showing());
    }
    // The first game ended with its block, so this one reads what that game left behind.
    auto again = Start(data, 15);
    ASSERT_TRUE(again);
    EXPECT_FALSE(Captions(*again).Showing());
    auto* levels = again->Engine().scenes().current()->FindComponent<LevelManager>();
    ASSERT_TRUE(levels->ReplayLevel(15));
    EXPECT_TRUE(Captions(*again).Showing());
    // Ends this game before another starts on the same directory.
    again.reset();
    // A level without a caption shows none.
    auto plain = Start(data, 5);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(Captions(*plain).Showing());
}

}  // namespace
}  // namespace Quillmarch
