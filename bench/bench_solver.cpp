#include <benchmark/benchmark.h>

#include "solver/Solver.h"

namespace {

using namespace Quillmarch;

// Positions the solver reaches per second of machine time, on shipped levels of growing size:
// each position is a game replayed from the level's start. One seed, so that the figure is the
// search's own; the seed check plays each win `--seeds` times more.
void BM_SolveShippedLevel(benchmark::State& state) {
    solver::LevelRef level;
    level.level = static_cast<int>(state.range(0));
    std::string problem;
    if (!solver::LoadLevel(level, problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    solver::SolveOptions options;
    options.seeds = 1;
    options.jobs = static_cast<std::size_t>(state.range(1));
    long states = 0;
    for (auto _ : state) {
        const solver::SolveResult r = solver::Solve(level, "UDLR", options);
        if (!r.solvable) state.SkipWithError("the level was not solved");
        states += r.states;
    }
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedLevel)
    ->ArgsProduct({{13, 25}, {1, 2}})
    ->ArgNames({"level", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
