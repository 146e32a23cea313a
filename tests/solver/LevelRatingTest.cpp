#include "solver/LevelRating.h"

#include <gtest/gtest.h>

#include "support/LevelPicture.h"
#include "support/TempDir.h"

namespace Quillmarch::solver {
namespace {

constexpr int W = PositionGraph::WON;
constexpr int L = PositionGraph::LOST;
constexpr int S = PositionGraph::STUCK;
constexpr int X = PositionGraph::UNPLAYED;

// Moves U, D, L, R from each position.
PositionGraph Graph(std::vector<std::vector<int>> next, bool complete = true) {
    PositionGraph g;
    g.alphabet = "UDLR";
    g.depth.assign(next.size(), 0);
    g.next = std::move(next);
    g.complete = complete;
    return g;
}

TEST(LevelRating, MeasuresAreReadOffThePositions) {
    struct Case {
        const char* what;
        PositionGraph graph;
        int par;
        long deadEnds;
        double solutions;
        double randomWins;
        std::optional<int> spoilt;
        bool firstFree;
    };
    const Case cases[] = {
        // U then U wins; D loses at once; R leads to a room with no way out.
        {"lose or trap at once", Graph({{1, L, 0, 2}, {W, 0, 1, 1}, {2, 2, 2, 2}}), 2, 1, 1, 1.0 / 16, 1, false},
        // Every move keeps the win in reach: a level that plays itself.
        {"cannot be spoilt", Graph({{1, 0, 1, 0}, {W, W, 0, 1}}), 2, 0, 4, 0.25, {}, true},
        // The first move is free, the second can walk into a dead end.
        {"spoilt on the second move", Graph({{1, 0, 0, 0}, {W, 2, 1, 1}, {2, 2, 2, 2}}), 2, 1, 1, 1.0 / 16, 2, true},
        // A move the game cannot finish spoils the level as a loss does.
        {"stuck", Graph({{W, S, 0, 0}}), 1, 0, 1, 0.25, 1, false},
    };
    for (const Case& c : cases) {
        const LevelRating r = RateGraph(c.graph, c.par);
        EXPECT_EQ(r.positions, static_cast<long>(c.graph.next.size())) << c.what;
        EXPECT_EQ(r.deadEnds, c.deadEnds) << c.what;
        EXPECT_DOUBLE_EQ(r.deadEndShare, static_cast<double>(c.deadEnds) / static_cast<double>(r.positions)) << c.what;
        EXPECT_DOUBLE_EQ(r.shortestSolutions, c.solutions) << c.what;
        EXPECT_DOUBLE_EQ(r.randomWinShare, c.randomWins) << c.what;
        EXPECT_EQ(r.firstSpoilingMove, c.spoilt) << c.what;
        EXPECT_EQ(r.firstMoveFree, c.firstFree) << c.what;
        EXPECT_TRUE(r.complete) << c.what;
    }
}

TEST(LevelRating, PositionsLeftUnplayedNeverCountAsDeadEnds) {
    // Position 1 was never played: it may win, so neither it nor the start is a dead end.
    const LevelRating r = RateGraph(Graph({{1, 0, 0, 0}, {X, X, X, X}}, false), 3);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.deadEnds, 0);
    EXPECT_EQ(r.shortestSolutions, 0);
    EXPECT_FALSE(r.firstSpoilingMove);
}

TEST(LevelRating, ShortestWinsAreListedInTheMovesOrderUpToTheLimit) {
    const PositionGraph g = Graph({{1, 0, 1, 0}, {W, W, 0, 1}});
    EXPECT_EQ(ShortestWins(g, 2, 10), (std::vector<std::string>{"UU", "UD", "LU", "LD"}));
    EXPECT_EQ(ShortestWins(g, 2, 3).size(), 3u);
    EXPECT_TRUE(ShortestWins(g, 0, 10).empty());
}

TEST(LevelRating, ALevelIsRatedByPlayingItsPositionsInTheGame) {
    testsupport::TempDir dir;
    std::string problem;
    // Straight right loses 2 against 3; the power-up below first wins with D U R.
    const auto file = testsupport::WriteLevelPicture(
        dir.path(), "# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #", 1, problem);
    ASSERT_FALSE(file.empty()) << problem;
    LevelRef ref;
    ref.levelFile = file;
    SolveOptions options;
    options.seeds = 3;
    options.maxMoves = 5;
    const SolveResult solved = Solve(ref, "UDLR", options);
    ASSERT_EQ(solved.moves, "DUR");

    const PositionGraph graph = ExplorePositions(ref, "UDLR", options, ExploreOptions{}, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(graph.complete);
    // The start, below with the power-up taken, and back up with 4 soldiers.
    EXPECT_EQ(graph.next.size(), 3u);
    EXPECT_EQ(graph.next[0][3], PositionGraph::LOST);

    const auto rating = RateLevel(ref, "UDLR", solved, options, ExploreOptions{});
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->positions, 3);
    EXPECT_EQ(rating->deadEnds, 0);
    EXPECT_EQ(rating->shortestSolutions, 1);
    EXPECT_EQ(rating->firstSpoilingMove, 1);
    EXPECT_FALSE(rating->firstMoveFree);

    ExploreOptions tight;
    tight.maxPositions = 1;
    EXPECT_FALSE(ExplorePositions(ref, "UDLR", options, tight, problem).complete);
}

}  // namespace
}  // namespace Quillmarch::solver
