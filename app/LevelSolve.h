#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "solver/Solver.h"

namespace Quillmarch::app {

struct SolveCommand {
    // A level id or a record file; empty with `all`.
    std::string target;
    bool all = false;
    int maxMoves = 12;
    // Levels solved side by side; 0: one per core.
    int jobs = 0;
    int seeds = 32;
    bool json = false;
    // Stores each par found in its record.
    bool writePar = false;
    // Also rates each solvable level: its positions, dead ends, shortest solutions and the chance
    // that random moves win.
    bool rate = false;
    // Positions a rating looks at before it stops short.
    long maxPositions = 20000;
    // The budget of each level's search: positions played, and seconds of the machine's time.
    long maxStates = solver::SolveOptions::DEFAULT_MAX_STATES;
    double maxSeconds = solver::SolveOptions::DEFAULT_MAX_SECONDS;
    // Rewrites a line on `err` with how far the search is (for a terminal).
    bool progress = false;
};

// `levels solve`: the shortest winning sequence of each level asked for, one line each (or one
// JSON object each), in catalogue order. Answers 0 when every level is solvable with every seed
// and matches its recorded par, 1 when one is not, 2 for a target that names no level, and 3
// when the budget ran out on a level before it could tell (and no other level failed).
int SolveLevels(const std::filesystem::path& dir, const SolveCommand& command, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
