#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/Solver.h"

namespace Quillmarch::solver {

// Every position a level can reach from its start, as the search plays it: each position's
// moves lead to another position or end the game. Position 0 is the level's start.
struct PositionGraph {
    // Where a move leads when it does not reach a position.
    static constexpr int WON = -1;
    static constexpr int LOST = -2;
    // Neither won nor lost in the time a move may take (an army relaunched for ever, say).
    static constexpr int STUCK = -3;
    // Not played: the graph was cut short by its budget.
    static constexpr int UNPLAYED = -4;

    std::string alphabet;
    // next[position][i]: where alphabet[i] leads from the position.
    std::vector<std::vector<int>> next;
    // The fewest moves from the start to each position.
    std::vector<int> depth;
    // Every position was played; false when the budget ran out first.
    bool complete = true;
};

struct ExploreOptions {
    // Positions kept before the graph is cut short.
    long maxPositions = 20000;
    // Longest sequence played, waits included.
    int maxMoves = 40;
};

// Plays every move from every position reached, breadth first, with the search's seed, until no
// new position turns up or the budget runs out. Empty with `problem` set when the level cannot
// be set up.
PositionGraph ExplorePositions(const LevelRef& level, const std::string& alphabet, const SolveOptions& solve,
                               const ExploreOptions& explore, std::string& problem);

}  // namespace Quillmarch::solver
