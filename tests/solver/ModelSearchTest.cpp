#include "solver/ModelSearch.h"

#include <gtest/gtest.h>

#include "sim/BoardPosition.h"
#include "solver/Restage.h"
#include "support/LevelPicture.h"
#include "support/TempDir.h"

namespace Quillmarch::solver {
namespace {

// A board laid out as a level reads back as the same board: armies in their order with their
// soldiers, enemies, power-ups, and the mines spent before it (as ground, so told apart by the search).
TEST(ModelSearch, ABoardLaidOutAsALevelReadsBackTheSame) {
    testsupport::TempDir dir;
    std::string problem;
    LevelRef level;
    level.levelFile = testsupport::WriteLevelPicture(
        dir.path(), "# # # # # # #\n# P3 - - - E9 #\n# - # A2 # - #\n# P2 M1 - - D #\n# # # # # # #", 6, problem);
    ASSERT_TRUE(LoadLevel(level, problem)) << problem;
    for (const char* moves : {"", "D", "DR", "DRL"}) {
        SimGame game(level, 1, moves);
        ASSERT_TRUE(game.Start(problem)) << problem;
        ASSERT_EQ(game.Play(60.0f), Stop::Ready) << moves;
        const std::optional<rules::Board> board = SettledBoard(game);
        ASSERT_TRUE(board) << moves;
        const std::optional<TilemapData> record =
            BoardRecord(*board, *sim::BoardLevel(*game.Game().Engine().scenes().current()));
        ASSERT_TRUE(record) << moves;
        // And a move on from there goes as in the whole game: back left, over the mine spent or not.
        SimGame whole(level, 1, std::string(moves) + "L");
        ASSERT_TRUE(whole.Start(problem)) << problem;
        ASSERT_EQ(whole.Play(60.0f), Stop::Ready) << moves;
        const std::optional<rules::Board> after = SettledBoard(whole, board->layout);
        for (const auto& [then, expected] : {std::pair{"", board}, std::pair{"L", after}}) {
            SimGame restaged(PositionLevel(level, *record), 7, then);
            ASSERT_TRUE(restaged.Start(problem)) << problem;
            ASSERT_EQ(restaged.Play(60.0f), Stop::Ready) << moves << then;
            std::optional<rules::Board> again = SettledBoard(restaged, board->layout);
            ASSERT_TRUE(again && expected) << moves << then;
            again->spentMines |= board->spentMines;
            again->hazardFrames = expected->hazardFrames;
            EXPECT_TRUE(*again == *expected) << moves << then;
        }
    }
}

}  // namespace
}  // namespace Quillmarch::solver
