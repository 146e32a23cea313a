/*
 * Checks that mirroring or swapping a level's field and turning its moves the same way leave the
 * play unchanged. TurnMove is first tested alone, since the second test uses it to turn the
 * original's win and replay it on each level from TurnLevel. Levels pass through files, because
 * the solver reads them from a LevelRef.
 */
#include "solver/LevelTurns.h"

#include <gtest/gtest.h>

#include "solver/Solver.h"
#include "support/LevelPicture.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::solver {
namespace {

TEST(LevelTurns, MovesTurnWithTheField) {
    // Turn 7 joins 1, 2 and 4: the row mirror makes U into D, and the swap makes that R.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "UDLR.", "UDLR."}, {1, "UDLR", "UDRL"},  // columns mirrored
        {2, "UDLR", "DULR"},                         // rows mirrored
        {4, "UDLR", "LRUD"},                         // columns and rows swapped
        {7, "UDLR", "RLDU"},
    };
    for (const auto& [turn, moves, turned] : cases) {
        std::string out;
        for (const char* m = moves; *m; ++m) out += TurnMove(*m, turn);
        EXPECT_EQ(out, turned) << "turn " << turn;
    }
}

TEST(LevelTurns, ATurnedLevelPlaysAsTheLevelWithItsMovesTurned) {
    testsupport::TempDir dir;
    std::string problem;
    // A booster sends the army down to the power-up; straight on, 2 soldiers lose to 3.
    const char* picture = "# # # # # #\n# P2 > - E3 #\n# - - # - #\n# # A2 - - #\n# # # # # #";
    TilemapData level;
    level.EnsureInitialized();
    ASSERT_TRUE(ReadLevelGrid(picture, level, problem)) << problem;
    level.id = 1;
    SolveOptions options;
    options.seeds = 3;
    options.maxMoves = 6;
    // Each call needs its own file name, because the turned files are read again by LosingSeeds.
    const auto solve = [&](const TilemapData& l, const std::string& name) {
        LevelRef ref;
        ref.levelFile = dir / name;
        EXPECT_TRUE(WriteLevelFile(*ref.levelFile, l, problem)) << problem;
        return Solve(ref, "UDLR", options);
    };
    const SolveResult original = solve(level, "original.json");
    ASSERT_TRUE(original.solvable) << original.problem;
    // Turn 0 is the level itself, already solved above.
    for (int turn = 1; turn < TURNS; ++turn) {
        const auto turned = TurnLevel(level, turn);
        ASSERT_TRUE(turned);
        std::vector<std::string> problems;
        ASSERT_TRUE(ReadLevelText(LevelToJson(*turned), problems) && problems.empty()) << "turn " << turn;
        const SolveResult r = solve(*turned, "turned" + std::to_string(turn) + ".json");
        ASSERT_TRUE(r.solvable) << "turn " << turn;
        std::string expected;
        for (const char m : original.moves) expected += TurnMove(m, turn);
        // Only the lengths are compared. The solver tries moves in the same UDLR order on every
        // turned level, so among equally short wins it may pick another one.
        EXPECT_EQ(r.moves.size(), original.moves.size()) << "turn " << turn;
        // No losing seed means the turned win holds under every seed the options ask for.
        EXPECT_EQ(LosingSeeds(LevelRef{std::nullopt, dir / ("turned" + std::to_string(turn) + ".json"), {}, nullptr},
                              expected, options),
                  std::vector<std::uint64_t>{})
            << "turn " << turn << ": " << expected;
    }
}

TEST(LevelTurns, TwoSawbladeTracksAreNotTurnedForTheirEndsCouldPairOtherwise) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    // Two sawblade cells in each of two rows make two tracks, where a single track would have only
    // one pair of ends.
    ASSERT_TRUE(ReadLevelGrid("# # # # # #\n# S1 - S1 - #\n# P2 S2 - S2 #\n# # # # # #", level, problem)) << problem;
    EXPECT_FALSE(TurnLevel(level, 1));
}

}  // namespace
}  // namespace Quillmarch::solver
