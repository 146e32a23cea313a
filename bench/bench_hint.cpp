#include <benchmark/benchmark.h>

#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "app/LevelTargets.h"
#include "content/LevelAssets.h"
#include "engine/scene/Scene.h"
#include "sim/BoardPosition.h"
#include "solver/HintFinder.h"
#include "solver/ModelSearch.h"
#include "solver/ParallelMap.h"
#include "solver/Solver.h"

namespace {

using namespace Quillmarch;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Asked {
    std::optional<char> move;
    bool noWin = false;
    double seconds = 0;
};

// The in-game hint from the position `moves` lead to, as the window asks it: from the board as it
// stands. The time is the hint's own machine time on this thread, from the press to the answer.
std::optional<Asked> AskHint(const solver::LevelRef& level, const std::string& moves) {
    solver::SimGame game(level, 1, moves);
    std::string problem;
    if (!game.Start(problem) || game.Play(600.0f) != solver::Stop::Ready) return std::nullopt;
    std::optional<rules::Board> board = solver::SettledBoard(game);
    const double started = ThreadSeconds();
    solver::HintFinder finder(level, 1, moves, std::move(board), std::chrono::hours(1));
    if (const TilemapData* record = sim::BoardLevel(*game.Game().Engine().scenes().current())) {
        finder.SetRecord(std::make_shared<TilemapData>(*record));
    }
    while (!finder.Step()) {}
    return Asked{finder.NextMove(), finder.NoWin(), ThreadSeconds() - started};
}

struct LevelHints {
    double worst = 0;
    std::string worstAt;
    long positions = 0;
    bool offPar = false;
    std::string report;
};

LevelHints HintsOf(const app::LevelTarget& target) {
    LevelHints out;
    const TilemapData& level = *target.level;
    solver::LevelRef ref = target.ref;
    std::string problem;
    if (!level.par || !solver::LoadLevel(ref, problem)) return out;
    solver::SolveOptions options;
    options.seeds = 1;
    const solver::SolveResult solved = solver::Solve(ref, solver::MoveAlphabet(level), options);
    const auto ask = [&](const std::string& moves) {
        const std::optional<Asked> asked = AskHint(ref, moves);
        if (!asked) return asked;
        ++out.positions;
        if (asked->seconds > out.worst) {
            out.worst = asked->seconds;
            out.worstAt = "level " + std::to_string(level.id) + " after \"" + moves + "\"";
        }
        return asked;
    };
    for (std::size_t i = 0; i < solved.moves.size(); ++i) {
        const std::string before = solved.moves.substr(0, i);
        ask(before);
        for (const char wrong : std::string("UDLR")) {
            if (wrong != solved.moves[i]) ask(before + wrong);
        }
    }
    std::string chain;
    for (int step = 0; step <= 2 * *level.par; ++step) {
        const std::optional<Asked> asked = ask(chain);
        if (!asked || !asked->move) break;
        chain += *asked->move;
    }
    solver::SimGame replay(ref, 1, chain);
    const bool won = replay.Start(problem) && replay.Play(600.0f) == solver::Stop::Won;
    out.offPar = !won || static_cast<int>(chain.size()) != *level.par;
    char line[160];
    std::snprintf(line, sizeof line,
                  "level %d: %ld positions, slowest %.1f ms; hints from the start: %s (%s), par %d\n", level.id,
                  out.positions, out.worst * 1000.0, chain.c_str(), won ? "won" : "not won", *level.par);
    out.report = line;
    std::cerr << line;
    return out;
}

// Every shipped level: the hint from every position along its solution and after each single
// wrong move from there, and the hints chained from its start, which must win in par moves.
// Counters: the worst answer's milliseconds, the positions asked, the chains that missed par.
void BM_HintOverShippedPositions(benchmark::State& state) {
    std::vector<app::LevelTarget> levels;
    if (app::FindLevels(content::ShippedLevelsDir(), "", true, "bench_hint", levels, std::cerr) != 0) {
        state.SkipWithError("the shipped catalogue cannot be read");
        return;
    }
    for (auto _ : state) {
        // Levels side by side: each answer's time is its own thread's.
        const auto perLevel = solver::ParallelMap<LevelHints>(levels.size(), solver::DefaultJobs() / 2 + 1,
                                                              [&](std::size_t i) { return HintsOf(levels[i]); });
        LevelHints all;
        int offPar = 0;
        for (const LevelHints& h : perLevel) {
            all.positions += h.positions;
            offPar += h.offPar ? 1 : 0;
            if (h.worst > all.worst) {
                all.worst = h.worst;
                all.worstAt = h.worstAt;
            }
        }
        state.counters["worst_ms"] = all.worst * 1000.0;
        state.counters["positions"] = static_cast<double>(all.positions);
        state.counters["chains_off_par"] = offPar;
        std::cerr << "slowest hint: " << all.worst * 1000.0 << " ms, " << all.worstAt << "\n";
    }
}
BENCHMARK(BM_HintOverShippedPositions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
