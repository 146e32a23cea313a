#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "solver/Solver.h"

namespace Quillmarch::app {

struct HintCommand {
    // A level id or a record file.
    std::string target;
    // The moves made so far, as `run --swipes` takes them.
    std::string swipes;
    // The seed of the game played, as `run --seed`.
    std::uint64_t seed = 1;
    bool json = false;
    long maxStates = solver::SolveOptions::DEFAULT_MAX_STATES;
    double maxSeconds = solver::SolveOptions::DEFAULT_MAX_SECONDS;
};

// `levels hint`: from the position the swipes lead to with the seed, the next move of a shortest
// win and the whole win. Answers 0 when a win exists (also when the swipes won already), 1 when
// none does (the level is lost, or no sequence wins from there), 2 for bad options, 3 when the
// budget ran out before the search could tell.
int HintLevel(const std::filesystem::path& dir, const HintCommand& command, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
