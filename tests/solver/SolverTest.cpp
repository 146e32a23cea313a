/*
 * Checks the level solver against the headless game runner. Each picture is written to a level
 * file and read back into a shared record; the solver searches from the file, with the moves that
 * record allows, and wins are replayed through the runner under chosen seeds. The cases cover
 * shortest wins, hopeless levels, wins that hang on the seed, a minimum length and the choice of
 * moves.
 */
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "support/LevelPicture.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::solver {
namespace {

class SolverTest : public ::testing::Test {
protected:
    // Has to run before `level` is used, since it fills that record as well as returning the
    // reference. The id is 7 each time, so a later picture in the same test overwrites the earlier
    // file.
    LevelRef Level(const std::string& picture) {
        std::string problem;
        const auto file = testsupport::WriteLevelPicture(dir.path(), picture, 7, problem);
        EXPECT_FALSE(file.empty()) << problem;
        LevelRef ref;
        ref.levelFile = file;
        level = *ReadLevelFile(file, problem);
        return ref;
    }
    SolveResult Run(const std::string& picture, int seeds = 4) {
        const LevelRef ref = Level(picture);
        SolveOptions options;
        options.seeds = seeds;
        options.maxMoves = 6;
        return Solve(ref, MoveAlphabet(level), options);
    }
    // The outcome of `run --headless --swipes` with the level and the moves.
    std::string Replay(const std::string& picture, const std::string& moves, std::uint64_t seed) {
        app::HeadlessOptions options;
        options.levelFile = Level(picture).levelFile->string();
        options.dataDir = (dir / ("replay" + std::to_string(seed))).string();
        options.swipes = moves;
        options.seed = seed;
        // Sends the report to `out`, which is parsed below for the outcome.
        options.report = "-";
        std::ostringstream out, err;
        // A failed run returns its error text in place of an outcome, so a comparison with "won"
        // prints the reason.
        if (app::RunHeadless(options, out, err) != 0) return err.str();
        return nlohmann::json::parse(out.str())["outcome"];
    }

    testsupport::TempDir dir;
    TilemapData level;
};

TEST_F(SolverTest, FindsTheShortestWinThatTheRunnerWinsToo) {
    // In the second case D carries the 2 soldiers onto the +2, U brings the 4 back to the top row,
    // and R then beats the 3.
    const std::pair<const char*, const char*> cases[] = {
        {"# # # # #\n# P3 - E1 #\n# # # # #", "R"},
        // The power-up below first: straight on, 2 soldiers lose to 3.
        {"# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #", "DUR"},
        // Two armies merge before the fight.
        {"# # # # # #\n# P2 - - E3 #\n# # # # - #\n# # P2 - - #\n# # # # # #", "RU"},
    };
    for (const auto& [picture, moves] : cases) {
        const SolveResult r = Run(picture);
        EXPECT_TRUE(r.problem.empty()) << r.problem;
        EXPECT_TRUE(r.solvable) << picture;
        EXPECT_EQ(r.moves, moves) << picture;
        EXPECT_FALSE(r.fragile) << picture;
        for (const std::uint64_t seed : {1, 9}) EXPECT_EQ(Replay(picture, r.moves, seed), "won") << picture;
    }
}

TEST_F(SolverTest, AHopelessLevelIsReportedAsOneAndTheSearchEnds) {
    const char* pictures[] = {
        "# # # # #\n# P1 - E3 #\n# # # # #",
        // The enemy stands behind a wall.
        "# # # # # #\n# P3 - # E1 #\n# # # # # #",
        // Two boosters facing each other relaunch the army for ever.
        "# # # # # # #\n# P3 > - < E1 #\n# # # # # # #",
    };
    for (const char* picture : pictures) {
        const SolveResult r = Run(picture);
        EXPECT_TRUE(r.problem.empty()) << r.problem;
        EXPECT_FALSE(r.solvable) << picture;
        EXPECT_TRUE(r.moves.empty()) << picture;
        // A count above zero shows that positions were searched, so "not solvable" is a finding
        // and not an early exit.
        EXPECT_GT(r.states, 0) << picture;
    }
}

TEST_F(SolverTest, AWinThatDependsOnTheSeedIsFragileAndALongerSafeOneIsReported) {
    // Straight right crosses the blade's track: how many soldiers it takes depends on where they
    // stand, and with it the fight.
    const char* picture =
        "# # # # # # # #\n# P5 - S1 - - E3 #\n# - # - # # - #\n# - # S1 # # - #\n# - # # # # - #\n"
        "# - - - - - - #\n# # # # # # # #";
    const SolveResult r = Run(picture, 8);
    EXPECT_TRUE(r.fragile);
    EXPECT_EQ(r.fragileMoves, "R");
    ASSERT_FALSE(r.losingSeeds.empty());
    ASSERT_LT(r.losingSeeds.size(), 8u);
    EXPECT_NE(Replay(picture, "R", r.losingSeeds.front()), "won");
    // With at most seven losing seeds, a seed from 1 to 8 is missing from the list, so the loop
    // ends by 8; losing seeds 1, 2 and 5 would give 3.
    std::uint64_t winning = 1;
    while (std::find(r.losingSeeds.begin(), r.losingSeeds.end(), winning) != r.losingSeeds.end()) ++winning;
    EXPECT_EQ(Replay(picture, "R", winning), "won");
    EXPECT_TRUE(r.solvable);
    // The way round by the bottom row takes three swipes, D, R and U, so a win in two still runs
    // along the top row.
    EXPECT_EQ(r.moves.size(), 2u);
    SolveOptions eight;
    eight.seeds = 8;
    EXPECT_TRUE(LosingSeeds(Level(picture), r.moves, eight).empty());
}

TEST_F(SolverTest, AWinShorterThanWantedEndsTheSearchUnchecked) {
    const LevelRef ref = Level("# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #");
    SolveOptions options;
    options.seeds = 4;
    // The shortest win, DUR, has three moves: a minimum of 4 makes it too short, while 3 accepts
    // it, so the bound is inclusive.
    options.minMoves = 4;
    const SolveResult shorter = Solve(ref, MoveAlphabet(level), options);
    EXPECT_TRUE(shorter.tooShort);
    EXPECT_FALSE(shorter.solvable);
    options.minMoves = 3;
    const SolveResult wanted = Solve(ref, MoveAlphabet(level), options);
    EXPECT_FALSE(wanted.tooShort);
    EXPECT_EQ(wanted.moves, "DUR");
}

TEST_F(SolverTest, WaitsAreTriedOnlyWhereSomethingMoves) {
    EXPECT_EQ(MoveAlphabet(TilemapData{}), "UDLR");
    Level("# # # # #\n# P1 S1 S1 #\n# # # # #");
    EXPECT_EQ(MoveAlphabet(level), "UDLR.");
    // Drops the sawblade cells, which would otherwise account for the wait by themselves, so that
    // the obstacle alone has to add it.
    level.tiles.clear();
    level.EnsureInitialized();
    level.obstacles.push_back({1, 1, 2, 1});
    EXPECT_EQ(MoveAlphabet(level), "UDLR.");
}

}  // namespace
}  // namespace Quillmarch::solver
