/*
 * Compares games carried on from a restaged position with the same moves played in one game from
 * the level's start. Whole plays a move string in one go; Stepwise plays it move by move,
 * replacing its starting level whenever Restage answers with one. Both finish in Ended, which
 * turns the game into an Outcome that can be compared field by field. Levels go through a file,
 * since the fixture's Level writes the record and loads it back. The last test compares whole
 * searches in the same way, with and without restaging.
 */
#include "solver/Restage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/LevelGenerator.h"
#include "solver/Solver.h"
#include "support/LevelPicture.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::solver {
namespace {

using Army = sim::HeadlessReport::Army;

// The key is filled only for a game that stopped Ready; after another stop it stays empty, and the
// stop, armies and enemies carry the comparison.
struct Outcome {
    Stop stop = Stop::Stuck;
    std::vector<Army> armies;
    std::vector<Army> enemies;
    std::string key;
};

// Puts armies in order of x, then y, then soldiers, so that two reports listing the same armies in
// a different order compare equal.
std::vector<Army> Sorted(std::vector<Army> armies) {
    std::sort(armies.begin(), armies.end(), [](const Army& a, const Army& b) {
        return std::tie(a.x, a.y, a.soldiers) < std::tie(b.x, b.y, b.soldiers);
    });
    return armies;
}

// A null from means the game began at the level's own start, so there are no earlier spent mines
// to give to Key. Otherwise those of the restaging go in, as the game itself began after they were
// spent.
Outcome Ended(SimGame& game, Stop stop, const Restaged* from) {
    const sim::HeadlessReport report = game.Game().Report();
    Outcome out{stop, Sorted(report.armies), Sorted(report.enemies), {}};
    if (stop == Stop::Ready) out.key = game.Key(from ? from->spentMines : CellList{});
    return out;
}

// Thirty seconds for each move and thirty more: 30 for no moves, 90 for two.
float Seconds(const std::string& moves) { return 30.0f * static_cast<float>(moves.size() + 1); }

// The moves played in one game from the level's start.
Outcome Whole(const LevelRef& level, const std::string& moves) {
    SimGame game(level, 1, moves);
    std::string problem;
    EXPECT_TRUE(game.Start(problem)) << problem;
    const Stop stop = game.Play(Seconds(moves));
    return Ended(game, stop, nullptr);
}

// The moves played as the search plays them: one at a time, each game started from the last
// settled position on the way.
Outcome Stepwise(const LevelRef& level, const std::string& moves, int& restaged) {
    std::shared_ptr<const Restaged> from;
    std::size_t since = 0;
    for (std::size_t made = 1;; ++made) {
        // The tail holds the moves made since the last restaging. For "RDL", restaged after the
        // first move but not after the second, the games play "R", then "D", then "DL", the last
        // two from the same restaged level.
        const std::string tail = moves.substr(since, made - since);
        SimGame game(from ? from->level : level, 1, tail);
        std::string problem;
        EXPECT_TRUE(game.Start(problem)) << problem;
        const Stop stop = game.Play(Seconds(tail));
        if (made >= moves.size() || stop != Stop::Ready) return Ended(game, stop, from.get());
        if (auto next = Restage(game.Game(), level, from.get())) {
            from = std::move(next);
            since = made;
            ++restaged;
        }
    }
}

class RestageTest : public ::testing::Test {
protected:
    LevelRef Level(TilemapData record) {
        record.id = std::max(record.id, 1);
        std::string problem;
        LevelRef ref;
        // A new number for each call keeps a level made earlier in the same test from being
        // overwritten.
        ref.levelFile = dir / ("level_" + std::to_string(++_files) + ".json");
        EXPECT_TRUE(WriteLevelFile(*ref.levelFile, record, problem)) << problem;
        EXPECT_TRUE(LoadLevel(ref, problem)) << problem;
        return ref;
    }

    testsupport::TempDir dir;

private:
    int _files = 0;
};

TEST_F(RestageTest, ALevelRestagedAtItsStartIsItsOwnRecord) {
    TilemapData record;
    record.EnsureInitialized();
    std::string problem;
    ASSERT_TRUE(
        ReadLevelGrid("# # # # # # #\n"
                      "# P3 - A2 - E4 #\n"
                      "# * M2 D > - #\n"
                      "# P1 - - - E1 #\n"
                      "# # # # # # #",
                      record, problem))
        << problem;
    record.id = 3;
    const LevelRef level = Level(record);
    SimGame game(level, 1, "");
    ASSERT_TRUE(game.Start(problem)) << problem;
    ASSERT_TRUE(game.Game().Settled());
    EXPECT_EQ(sim::BoardRecord(*game.Game().Engine().scenes().current(), record).tiles, record.tiles);
}

TEST_F(RestageTest, NothingIsRestagedWhileArmiesMoveOrWhereBladesRun) {
    TilemapData record;
    record.EnsureInitialized();
    std::string problem;
    ASSERT_TRUE(ReadLevelGrid("# # # # # # # # # #\n# P3 - - - - - - E1 #\n# # # # # # # # # #", record, problem))
        << problem;
    const LevelRef level = Level(record);
    SimGame moving(level, 1, "R");
    ASSERT_TRUE(moving.Start(problem)) << problem;
    // After a tenth of a second the army is still crossing the six free cells, so Advance has no
    // stop to report.
    ASSERT_EQ(moving.Advance(0.1f), std::nullopt);
    EXPECT_EQ(Restage(moving.Game(), level, nullptr), nullptr);

    ASSERT_TRUE(ReadLevelGrid("# # # # # #\n# P3 - S1 - E1 #\n# - - S1 - #\n# # # # # #", record, problem)) << problem;
    EXPECT_FALSE(CanRestage(record));
    const LevelRef bladed = Level(record);
    SimGame resting(bladed, 1, "");
    ASSERT_TRUE(resting.Start(problem)) << problem;
    EXPECT_EQ(Restage(resting.Game(), bladed, nullptr), nullptr);
}

// Random small levels and random moves: played through restaged positions, every sequence ends
// exactly as it does in one game from the start.
TEST_F(RestageTest, RandomMovesEndAsInOneGameWhateverTheRestaging) {
    const std::vector<Mechanic> mechanics{Mechanic::Merge,  Mechanic::PowerUps, Mechanic::Battles,
                                          Mechanic::Sticky, Mechanic::Boosters, Mechanic::Mines};
    // A fixed seed and plain remainders give the same moves on every run, where a standard
    // distribution could differ between libraries.
    std::mt19937 draws(20261225);
    const std::string letters = "UDLR";
    int restaged = 0;
    for (int layout = 0; layout < 20; ++layout) {
        LayoutDraws layoutDraws(static_cast<std::uint64_t>(layout) + 1);
        const LevelRef level = Level(RandomLayout(mechanics, layoutDraws));
        for (int sequence = 0; sequence < 4; ++sequence) {
            std::string moves;
            const int length = 3 + static_cast<int>(draws() % 3);
            for (int i = 0; i < length; ++i) moves += letters[draws() % letters.size()];
            const Outcome whole = Whole(level, moves);
            const Outcome stepwise = Stepwise(level, moves, restaged);
            const std::string where = "layout " + std::to_string(layout + 1) + ", moves " + moves;
            EXPECT_EQ(stepwise.stop, whole.stop) << where;
            EXPECT_EQ(stepwise.armies, whole.armies) << where;
            EXPECT_EQ(stepwise.enemies, whole.enemies) << where;
            EXPECT_EQ(stepwise.key, whole.key) << where;
        }
    }
    // Without this the test would pass even if Restage always answered null, because Stepwise
    // would then replay the moves from the start each time.
    EXPECT_GT(restaged, 20);
}

TEST_F(RestageTest, TheSearchFindsTheSameWithAndWithoutRestaging) {
    const std::vector<Mechanic> mechanics{Mechanic::Merge, Mechanic::PowerUps, Mechanic::Battles, Mechanic::Sticky,
                                          Mechanic::Mines};
    for (std::uint64_t seed : {3u, 8u, 21u}) {
        LayoutDraws layoutDraws(seed);
        const LevelRef level = Level(RandomLayout(mechanics, layoutDraws));
        SolveOptions options;
        options.seeds = 2;
        options.maxMoves = 4;
        const SolveResult restaged = Solve(level, "UDLR", options);
        options.restage = false;
        const SolveResult replayed = Solve(level, "UDLR", options);
        EXPECT_EQ(restaged.solvable, replayed.solvable) << seed;
        EXPECT_EQ(restaged.moves, replayed.moves) << seed;
        // The number of states must agree too: restaging may change how a position is reached, not
        // how many the search counts.
        EXPECT_EQ(restaged.states, replayed.states) << seed;
        EXPECT_EQ(restaged.fragile, replayed.fragile) << seed;
    }
}

}  // namespace
}  // namespace Quillmarch::solver
