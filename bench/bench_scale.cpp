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
// can build (MAX_SPAWNED_SOLDIERS), standing round its centre. The game's own share grows in
// proportion (each soldier's pull, walk animation and parts' updates). Box2D's does not, once the
// army outgrows its leash: a soldier farther than maxDistanceFromCenter (1.5 m) from the centre
// is put back toward it, and a disc of that radius holds about 300 soldiers of radius 0.09 m side
// by side. Beyond that the crowd is squeezed into overlapping itself, every soldier touching
// dozens of others, and Box2D pays for each candidate pair with a walk through a body's contact
// list: about 0.5 ms a frame at 300 soldiers, a quarter of a second at 1000, and far past that
// for the thousands a doubling reaches, which is why the series stops at 1000 here.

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
BENCHMARK(BM_ScaleOneArmyFrame)->Arg(20)->Arg(100)->Arg(300)->Arg(600)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
