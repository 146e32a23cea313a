#include "solver/Traps.h"

#include <gtest/gtest.h>

#include "tilemap/LevelNotation.h"

namespace Quillmarch::solver {
namespace {

std::vector<std::string> Traps(const std::string& picture) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    EXPECT_TRUE(ReadLevelGrid(picture, level, problem)) << problem;
    return FindTraps(level);
}

using Strings = std::vector<std::string>;

TEST(Traps, EachIsNamedWithItsCell) {
    const std::pair<const char*, Strings> cases[] = {
        {"# # # # # # #\n# P3 > - < E1 #\n# # # # # # #",
         {"cell (2, 1): boosters (2, 1), (4, 1) relaunch an army for ever",
          "cell (5, 1): no army can ever reach this enemy"}},
        // Three boosters round a square; the army lands on one from below.
        {"# # # # #\n# > v # #\n# ^ < # #\n# P1 # # #\n# # # # #",
         {"cell (1, 1): boosters (1, 1), (1, 2), (2, 1), (2, 2) relaunch an army for ever"}},
        {"# # # # # #\n# P3 - # E1 #\n# # # # # #", {"cell (4, 1): no army can ever reach this enemy"}},
        {"# # # # #\n# P3 S1 E1 #\n# # # # #",
         {"cell (2, 1): sawblade end of track 1 has no partner, so no blade runs from it"}},
        // Three ends of one track: the first two pair, the last is alone.
        {"# # # # # # #\n# P3 S2 S2 S2 E1 #\n# # # # # # #",
         {"cell (4, 1): sawblade end of track 2 has no partner, so no blade runs from it"}},
    };
    for (const auto& [picture, expected] : cases) EXPECT_EQ(Traps(picture), expected) << picture;
}

TEST(Traps, SoundLayoutsHaveNone) {
    const char* pictures[] = {
        "# # # # #\n# P3 - E1 #\n# # # # #",
        // A booster sends the army down to the enemy.
        "# # # # #\n# P3 v # #\n# # - # #\n# # E1 # #\n# # # # #",
        // Reached only after a turn; and a booster pushing into a wall just stops the army.
        "# # # # # #\n# P3 - - > #\n# # # # - #\n# E2 - - - #\n# # # # # #",
        "# # # # # #\n# P3 S1 - S1 E1 #\n# # # # # #",
    };
    for (const char* picture : pictures) EXPECT_EQ(Traps(picture), Strings{}) << picture;
}

}  // namespace
}  // namespace Quillmarch::solver
