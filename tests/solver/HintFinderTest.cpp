#include "solver/HintFinder.h"

#include <gtest/gtest.h>

#include "support/LevelPicture.h"
#include "support/TempDir.h"

namespace Quillmarch::solver {
namespace {

TEST(HintFinder, AnswersTheNextMoveOfAShortestWinFromWhereThePlayerStands) {
    testsupport::TempDir dir;
    std::string problem;
    LevelRef level;
    // The power-up below first: straight on, 2 soldiers lose to 3.
    level.levelFile = testsupport::WriteLevelPicture(
        dir.path(), "# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #", 4, problem);
    ASSERT_TRUE(LoadLevel(level, problem)) << problem;
    const std::pair<const char*, std::optional<char>> cases[] = {
        {"", 'D'},
        {"D", 'U'},
        {"DU", 'R'},
        {"UD", 'U'},
        // Lost already: nothing to show.
        {"R", std::nullopt},
    };
    for (const auto& [played, expected] : cases) {
        HintFinder finder(level, 1, played);
        int steps = 1;
        while (!finder.Step()) ++steps;
        EXPECT_EQ(finder.NextMove(), expected) << played;
        EXPECT_GT(steps, finder.states()) << played;  // each game is played over several steps
        EXPECT_TRUE(finder.Step());
    }
}

}  // namespace
}  // namespace Quillmarch::solver
