/*
 * Runs ShortestWin and ReachablePositions on boards that StartBoard builds, either from small text
 * pictures or from the shipped level records. The shipped levels hold the search to their recorded
 * pars. The pictures pin down the edge cases: a budget that runs out, a board without a win, a
 * position reached again, and a resolver called in place of the model.
 */
#include "rules/Search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelAssets.h"
#include "support/LevelPicture.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::rules {
namespace {

Board FromPicture(const std::string& picture) { return StartBoard(testsupport::PictureLevel(picture)); }

// The shipped records with their recorded pars.
std::vector<TilemapData> ShippedLevels() {
    std::vector<TilemapData> out;
    for (const auto& entry : std::filesystem::directory_iterator(content::ShippedLevelsDir())) {
        // rfind with position 0 can match only at the start, so this is a prefix test on the file
        // name.
        if (entry.path().extension() != ".json" || entry.path().stem().string().rfind("Level_", 0) != 0) continue;
        std::string problem;
        auto level = ReadLevelFile(entry.path(), problem);
        // A non-void function cannot use ASSERT, so an unreadable record fails the test here and
        // the remaining files are still collected.
        EXPECT_TRUE(level) << entry.path() << ": " << problem;
        if (level) out.push_back(*level);
    }
    return out;
}

TEST(ShortestWin, FindsEachShippedLevelsParWhereEveryMoveIsExact) {
    int checked = 0;
    for (const TilemapData& level : ShippedLevels()) {
        if (!level.par) continue;
        const WinSearch win = ShortestWin(StartBoard(level));
        ASSERT_TRUE(win.found) << "level " << level.id;
        // An inexact win must still be found, but its length is not held to the par.
        if (!win.exact) continue;
        EXPECT_EQ(static_cast<int>(win.moves.size()), *level.par) << "level " << level.id << " " << win.moves;
        ++checked;
    }
    std::cout << checked << " levels with an exact shortest win\n";
    // Without this floor the test would pass on an empty directory or when nearly every win is
    // inexact.
    EXPECT_GT(checked, 40);
}

TEST(ShortestWin, GivesUpWhenTheBudgetRunsOut) {
    const Board start = FromPicture(
        "P1 -  -  -  #  E9\n"
        "-  P1 -  -  -  -\n"
        "-  -  A1 -  -  -\n"
        "-  -  -  P1 -  -\n");
    const WinSearch none = ShortestWin(start, {.maxStates = 3});
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.gaveUp);
    // The same board under the default budget separates the two kinds of failure: gaveUp means the
    // search was cut short, while neither flag set means there is no win.
    const WinSearch all = ShortestWin(start);
    EXPECT_FALSE(all.found);
    EXPECT_FALSE(all.gaveUp) << "every position was seen: there is no win";
}

TEST(ReachablePositions, ListsEachPositionOnceWithTheFirstWayThere) {
    // The army slides between the two walls' ends; the enemy is out of reach.
    const Board start = FromPicture(
        "#  #  #  #\n"
        "#  P2 -  #  E1\n"
        "#  #  #  #\n");
    const Reachable reach = ReachablePositions(start);
    ASSERT_TRUE(reach.complete);
    // Sliding right stops at column 2 and sliding left comes back to column 1, the start, which
    // must not be listed again.
    ASSERT_EQ(reach.positions.size(), 2u);
    EXPECT_EQ(reach.positions[0].path, "");
    EXPECT_EQ(reach.positions[1].path, "R");
    EXPECT_EQ(reach.positions[1].board.armies[0].cell, (Cell{2, 1}));
}

TEST(ShortestWin, AResolverDecidesTheMovesTheModelCannot) {
    const Board start = FromPicture("P3 -  E1\n");
    int asked = 0;
    const WinSearch win = ShortestWin(start, {}, [&](const Board& from, Move move, const std::string& path) {
        ++asked;
        EXPECT_EQ(path, "");
        MoveResult r = ApplyMove(from, move);
        // The result is the model's own with only the flag lowered, so an inexact win below can
        // come only from the resolver's answer being carried through.
        r.exact = false;
        return r;
    });
    EXPECT_EQ(win.moves, "R");
    EXPECT_FALSE(win.exact);
    EXPECT_GE(asked, 1);
}

}  // namespace
}  // namespace Quillmarch::rules
