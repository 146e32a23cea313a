#include "solver/Traps.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tilemap/LevelNotation.h"

namespace Quillmarch::solver {
namespace {

TilemapData Level(const std::string& picture) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    EXPECT_TRUE(ReadLevelGrid(picture, level, problem)) << problem;
    return level;
}

std::vector<std::string> Traps(const std::string& picture) { return FindTraps(Level(picture)); }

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

TEST(Traps, LargestArmyTakesEveryReachableMergeAndAddBeforeEveryDoubling) {
    const std::tuple<const char*, std::int64_t, const char*> cases[] = {
        {"# P99 D D D D D #", 3168, "the army at (1, 0) (99), doubled at (2, 0), (3, 0), (4, 0), (5, 0), (6, 0)"},
        // The doubling comes first along the row, but adding before it is the larger order.
        {"# P3 D A5 P2 #", 20, "the armies at (1, 0), (4, 0) merged (5), adding at (3, 0) (+5), doubled at (2, 0)"},
        // Walled off: the second add and the doubling can never be collected; enemies only shrink.
        {"# P3 A4 E9 # A7 D #", 7, "the army at (1, 0) (3), adding at (2, 0) (+4)"},
    };
    for (const auto& [picture, soldiers, path] : cases) {
        const ArmyGrowth growth = LargestArmy(Level(picture));
        EXPECT_EQ(growth.soldiers, soldiers) << picture;
        EXPECT_EQ(growth.path, path) << picture;
    }
}

TEST(Traps, AnArmyThatCanGrowPastTheLimitIsNamedWithTheCellAndThePath) {
    EXPECT_EQ(Traps("# P99 D D D D D D D #"),
              Strings{"cell (8, 0): an army can reach 12672 soldiers here, above the limit of 10000 in one army: "
                      "the army at (1, 0) (99), doubled at (2, 0), (3, 0), (4, 0), (5, 0), (6, 0), (7, 0) and 1 more"});
    // 8 × 99 soldiers, then the doublings of the row below: three stay below the limit, a fourth passes it.
    const std::string adds = "# # # # # # # # # #\n# P99 A99 A99 A99 A99 A99 A99 A99 #\n";
    const std::string wall = "\n# # # # # # # # # #\n";
    EXPECT_EQ(Traps(adds + "# D D D - - - - - #" + wall), Strings{});
    EXPECT_EQ(Traps(adds + "# D D D D - - - - #" + wall).size(), 1u);
}

}  // namespace
}  // namespace Quillmarch::solver
