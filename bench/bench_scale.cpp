#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "armies/PlayerObject.h"
#include "bench/BenchLevels.h"
#include "engine/scene/Scene.h"
#include "player/PlayerController.h"
#include "sim/HeadlessGame.h"

// How the frame grows with one army, from a level's 20 soldiers toward the largest army doubling
// can build (MAX_SPAWNED_SOLDIERS), standing round its centre. Each crowd stands side by side in
// a place sized to its count, so Box2D's contacts grow with the soldiers, not with their square,
// and a settled crowd sleeps. Past MAX_SOLDIER_BODIES (400) an army's soldiers are a reserve with
// no body, and the frame stops growing.

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWave = 250;

// One army on the left of a walled row, an enemy it never meets far on the right.
constexpr const char* kLevel =
    "# # # # # # # # # #\n"
    "# P20 - - - - - E1 - #\n"
    "# # # # # # # # # #\n";

struct Crowd {
    explicit Crowd(int soldiers) : folder("quillmarch-bench-scale-" + std::to_string(soldiers), kLevel) {
        auto& game = folder.game;
        std::string& problem = folder.problem;
        if (!game) return;
        engine::Scene* scene = game->Engine().scene();
        auto* players = scene ? scene->FindComponent<Quillmarch::PlayerController>() : nullptr;
        auto* armies = players ? players->GetPlayerObjects() : nullptr;
        if (!armies || armies->empty() || !armies->front()) {
            problem = "no player army";
            game.reset();
            return;
        }
        Quillmarch::PlayerObject* army = armies->front().Get();
        // In waves, each let to spread out before the next: thousands spawned at once on one spot
        // would overlap each other all at once, which Box2D pays for by the square of the wave.
        while (army->GetSoldierCount() < soldiers) {
            players->AddSoldiersToPlayer(army, std::min(kWave, soldiers - army->GetSoldierCount()));
            game->Engine().RunFor(0.25f, kFrame);
        }
        // Let the last wave gather round the centre.
        game->Engine().RunFor(2.0f, kFrame);
    }
    Quillmarch::bench::FolderGame folder;
};

void BM_ScaleOneArmyFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    Crowd crowd(soldiers);
    if (!crowd.folder.game) {
        state.SkipWithError(crowd.folder.problem.c_str());
        return;
    }
    for (auto _ : state) crowd.folder.game->Engine().Frame(kFrame);
    state.counters["us_per_soldier"] = benchmark::Counter(static_cast<double>(state.iterations()) * soldiers,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScaleOneArmyFrame)
    ->Arg(20)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
