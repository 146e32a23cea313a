/*
 * Times the board rules on their own: single moves, whole searches for a shortest win, and the
 * walk over reachable positions. Each benchmark builds its starting board once, before the timed
 * loop, from a shipped level file or a drawn grid. The totals gathered over the iterations are
 * then reported as rates.
 */
#include <benchmark/benchmark.h>

#include "BenchLevels.h"
#include "content/LevelAssets.h"
#include "rules/Search.h"
#include "tilemap/LevelFiles.h"

namespace {

using namespace Quillmarch;

// A level that cannot be read gives a default Board and the reason in `problem` is dropped, so
// BM_ApplyMove recognises the failure by the missing layout.
rules::Board ShippedStart(int id) {
    std::string problem;
    const auto level = ReadLevelFile(content::ShippedLevelsDir() / ("Level_" + std::to_string(id) + ".json"), problem);
    return level ? rules::StartBoard(*level) : rules::Board{};
}

rules::Board PictureStart(const std::string& picture) {
    TilemapData level;
    level.id = 1;
    level.EnsureInitialized();
    std::string problem;
    ReadLevelGrid(picture, level, problem);
    return rules::StartBoard(level);
}

// One swipe in each direction from a level's start, as a search makes them from every position.
void BM_ApplyMove(benchmark::State& state) {
    const rules::Board start = ShippedStart(static_cast<int>(state.range(0)));
    if (!start.layout) {
        state.SkipWithError("no such level");
        return;
    }
    for (auto _ : state) {
        // Each move starts from the same untouched board, so the four are not chained.
        // DoNotOptimize keeps the compiler from dropping results nobody reads.
        for (const rules::Move move : rules::kMoves) benchmark::DoNotOptimize(rules::ApplyMove(start, move));
    }
    // The 4 must match the number of moves in kMoves: 1000 iterations count as 4000 moves.
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 4), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ApplyMove)->Arg(13)->Arg(48)->Arg(60)->ArgName("level");

// A whole shortest-win search from a level's start: positions seen per second.
void BM_ShortestWinShipped(benchmark::State& state) {
    const rules::Board start = ShippedStart(static_cast<int>(state.range(0)));
    long states = 0;
    for (auto _ : state) {
        const rules::WinSearch win = rules::ShortestWin(start);
        if (!win.found) state.SkipWithError("no win found");
        // Summed over all iterations because kIsRate divides by the time of the whole run: 10
        // searches of 5000 states in 2 s read as 25000.
        states += static_cast<long>(win.states);
    }
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShortestWinShipped)->Arg(25)->Arg(48)->Arg(60)->ArgName("level")->Unit(benchmark::kMillisecond);

// Every position reachable on the crowded field of the headless benchmarks, up to a budget.
void BM_ReachableCrowd(benchmark::State& state) {
    const rules::Board start = PictureStart(bench::FieldWith(static_cast<int>(state.range(0))));
    long states = 0;
    for (auto _ : state) {
        // The budget bounds the cost of one iteration, and the rate counts the positions actually
        // returned, not the budget.
        const rules::Reachable reach = rules::ReachablePositions(start, {.maxStates = 20'000});
        states += static_cast<long>(reach.positions.size());
    }
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReachableCrowd)->Arg(16)->Arg(792)->ArgName("soldiers")->Unit(benchmark::kMillisecond);

}  // namespace
