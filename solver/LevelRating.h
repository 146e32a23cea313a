#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/PositionGraph.h"

namespace Quillmarch::solver {

// How hard a level plays, read off its positions.
struct LevelRating {
    // Positions the level can reach, its start among them.
    long positions = 0;
    // Positions from which no sequence wins any more.
    long deadEnds = 0;
    double deadEndShare = 0;
    // Sequences of `par` moves that win (none shorter does).
    double shortestSolutions = 0;
    // The chance that `par` moves drawn at random from the level's moves win.
    double randomWinShare = 0;
    // The first move at which a player who has not gone wrong yet can lose the level or walk into
    // a dead end: 1 for the very first move; none when the level cannot be spoilt at all.
    std::optional<int> firstSpoilingMove;
    // Every first move leaves the level winnable.
    bool firstMoveFree = true;
    // Every position was looked at; otherwise the measures count only those that were.
    bool complete = true;
};

// The measures of a level whose shortest win takes `par` moves. Positions the graph did not play
// count as winnable, so a graph cut short never overstates the dead ends.
LevelRating RateGraph(const PositionGraph& graph, int par);

// Rates a level that `solved` found a robust win for: explores its positions and counts among
// its shortest solutions only those that win with every seed, when there are few enough to
// replay (64); none when the level cannot be set up.
std::optional<LevelRating> RateLevel(const LevelRef& level, const std::string& alphabet, const SolveResult& solved,
                                     const SolveOptions& options, const ExploreOptions& explore);

// Up to `limit` sequences of `par` moves that win, in the alphabet's order.
std::vector<std::string> ShortestWins(const PositionGraph& graph, int par, std::size_t limit);

}  // namespace Quillmarch::solver
