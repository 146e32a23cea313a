#include "solver/HintFinder.h"

#include <gtest/gtest.h>

#include "sim/BoardPosition.h"
#include "sim/ModelBoard.h"
#include "solver/Restage.h"
#include "support/LevelPicture.h"
#include "support/TempDir.h"

namespace Quillmarch::solver {
namespace {

class HintFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The power-up below first: straight on, 2 soldiers lose to 3.
        level.levelFile = testsupport::WriteLevelPicture(
            dir.path(), "# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #", 4, problem);
        ASSERT_TRUE(LoadLevel(level, problem)) << problem;
    }

    testsupport::TempDir dir;
    std::string problem;
    LevelRef level;
};

TEST_F(HintFinderTest, AnswersTheNextMoveOfAShortestWinFromWhereThePlayerStands) {
    const std::pair<const char*, std::optional<char>> cases[] = {
        {"", 'D'},
        {"D", 'U'},
        {"DU", 'R'},
        {"UD", 'U'},
        // Lost already: nothing to show.
        {"R", std::nullopt},
    };
    for (const auto& [played, expected] : cases) {
        HintFinder finder(level, 1, played, std::nullopt, std::chrono::microseconds{0});
        int steps = 1;
        while (!finder.Step()) ++steps;
        EXPECT_EQ(finder.NextMove(), expected) << played;
        EXPECT_EQ(finder.NoWin(), !expected) << played;
        EXPECT_GE(steps, finder.States()) << played;  // no more than a move per step
        EXPECT_TRUE(finder.Step());
    }
}

TEST_F(HintFinderTest, SaysNoWinOnlyWhenItPlayedEveryPosition) {
    // 1 soldier against 3, with nothing to collect on the way.
    LevelRef hopeless;
    hopeless.levelFile =
        testsupport::WriteLevelPicture(dir.path(), "# # # # # #\n# P1 - - E3 #\n# # # # # #", 5, problem);
    ASSERT_TRUE(LoadLevel(hopeless, problem)) << problem;
    HintFinder everything(hopeless, 1, "");
    while (!everything.Step()) {}
    EXPECT_EQ(everything.NextMove(), std::nullopt);
    EXPECT_TRUE(everything.NoWin());

    // The win takes three moves: one move deep finds nothing, but cannot call it hopeless.
    HintFinder shallow(level, 1, "", std::nullopt, HintFinder::STEP_BUDGET, 1);
    while (!shallow.Step()) {}
    EXPECT_EQ(shallow.NextMove(), std::nullopt);
    EXPECT_FALSE(shallow.NoWin());
}

// The window's hint starts from the board as it stands when it is settled.
TEST_F(HintFinderTest, FromTheBoardAsItStandsAnswersAsFromTheReplayedSwipes) {
    for (const char* played : {"D", "DU", "UD"}) {
        SimGame game(level, 5, played);
        ASSERT_TRUE(game.Start(problem)) << problem;
        ASSERT_EQ(game.Play(60.0f), Stop::Ready) << played;
        ASSERT_TRUE(game.Game().StepUntilSettled());
        const engine::Scene& board = *game.Game().Engine().scenes().current();
        ASSERT_TRUE(sim::BoardSettled(board)) << played;
        HintFinder fromBoard(PositionLevel(level, sim::BoardRecord(board, *sim::BoardLevel(board))), 1, "");
        HintFinder fromRules(level, 5, played, sim::ModelBoard(board));
        HintFinder replayed(level, 1, played);
        while (!fromBoard.Step() || !fromRules.Step() || !replayed.Step()) {}
        EXPECT_EQ(fromBoard.NextMove(), replayed.NextMove()) << played;
        EXPECT_EQ(fromRules.NextMove(), replayed.NextMove()) << played;
        EXPECT_TRUE(fromBoard.NextMove().has_value()) << played;
    }
}

}  // namespace
}  // namespace Quillmarch::solver
