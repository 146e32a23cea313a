#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "armies/PlayerSoldier.h"
#include "bench/BenchLevels.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "player/PlayerController.h"
#include "sim/HeadlessGame.h"

// What crowds cost as they grow: one army doubled to 1,600 soldiers beside the heavy level's 300
// soldiers, standing and fighting; and the frames that allocate. Each frame's heap allocations are
// counted through the global operator new of this program.

namespace {

std::atomic<long> gAllocations{0};

constexpr float kFrame = 1.0f / 60.0f;

// Three rows of 50 against 50: 300 soldiers, each row fighting its own battle after a swipe right.
const std::string kHeavyLevel = Quillmarch::bench::Battles(3, 50);

// 50 soldiers add 50 and double four times on the way right: 1,600 in one army, far from the enemy.
constexpr const char* kDoubledLevel =
    "# # # # # # # # # #\n"
    "# P50 A50 D D D D - - #\n"
    "# # # # # # # # # #\n"
    "# E1 - - - - - - - #\n"
    "# # # # # # # # # #\n";

// How many of the player's soldiers are bodies, and how many of those sleep.
std::pair<int, int> BodiesAsleep(Quillmarch::sim::HeadlessGame& game) {
    int bodies = 0;
    int asleep = 0;
    engine::Scene* scene = game.Engine().scene();
    auto* players = scene ? scene->FindComponent<Quillmarch::PlayerController>() : nullptr;
    if (!players) return {0, 0};
    for (const auto& army : *players->GetPlayerObjects()) {
        if (!army) continue;
        for (const auto& soldier : army->GetSoldiers()) {
            const auto* s = static_cast<const Quillmarch::PlayerSoldier*>(soldier.Get());
            if (!s) continue;
            ++bodies;
            if (const engine::Rigidbody* body = s->rb.Get(); body && body->IsSleeping()) ++asleep;
        }
    }
    return {bodies, asleep};
}

// Runs one frame per iteration and reports the frame's allocations and the player's bodies asleep.
void MeasureFrames(benchmark::State& state, Quillmarch::sim::HeadlessGame& game) {
    const long before = gAllocations.load();
    for (auto _ : state) game.Engine().Frame(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const auto [bodies, asleep] = BodiesAsleep(game);
    state.counters["bodies"] = bodies;
    state.counters["asleep"] = asleep;
}

void BM_CrowdHeavyIdle(benchmark::State& state) {
    const Quillmarch::bench::FolderGame folder("quillmarch-bench-crowd-idle", kHeavyLevel);
    if (!folder.game) return state.SkipWithError(folder.problem.c_str());
    folder.game->Wait(3.0f);
    MeasureFrames(state, *folder.game);
}
BENCHMARK(BM_CrowdHeavyIdle)->Iterations(240)->Unit(benchmark::kMicrosecond);

// The armies meet about a second after the swipe; 50 against 50 then fight for about eight
// seconds, longer than the frames measured.
void BM_CrowdHeavyFighting(benchmark::State& state) {
    const Quillmarch::bench::FolderGame folder("quillmarch-bench-crowd-fight", kHeavyLevel);
    if (!folder.game) return state.SkipWithError(folder.problem.c_str());
    folder.game->Wait(3.0f);
    folder.game->Move('R');
    folder.game->Wait(1.0f);
    MeasureFrames(state, *folder.game);
}
BENCHMARK(BM_CrowdHeavyFighting)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_CrowdDoubled1600Settled(benchmark::State& state) {
    const Quillmarch::bench::FolderGame folder("quillmarch-bench-crowd-doubled", kDoubledLevel);
    if (!folder.game) return state.SkipWithError(folder.problem.c_str());
    folder.game->Move('R');
    folder.game->StepUntilSettled();
    // Four hundred bodies dropped among each other take some seconds to stand apart and sleep.
    folder.game->Wait(20.0f);
    MeasureFrames(state, *folder.game);
}
BENCHMARK(BM_CrowdDoubled1600Settled)->Iterations(240)->Unit(benchmark::kMicrosecond);

// The levels that once hung the game: 99 soldiers doubling five times in a row, and a field of
// nothing but adds. Game seconds per machine second over 20 s of game time, and the peak memory.
constexpr const char* kDoublingsLevel =
    "# # # # # # # # # #\n"
    "# P99 D D D D D - - #\n"
    "# # # # # # # # # #\n"
    "# E1 - - - - - - - #\n"
    "# # # # # # # # # #\n";

std::string AddsField() {
    std::string grid;
    int add = 1;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (x == 0 && y == 0) {
                grid += "P99";
            } else if (x == 9 && y == 9) {
                grid += "E1";
            } else {
                grid += "A" + std::to_string(add);
                add = add % 99 + 1;
            }
            grid += x == 9 ? "\n" : " ";
        }
    }
    return grid;
}

void PlayHostile(benchmark::State& state, const std::string& grid, const char* swipes) {
    double gameSeconds = 0;
    for (auto _ : state) {
        const Quillmarch::bench::FolderGame folder("quillmarch-bench-crowd-hostile", grid);
        if (!folder.game) return state.SkipWithError(folder.problem.c_str());
        for (const char* s = swipes; *s; ++s) folder.game->Move(*s, 5.0f);
        const float left = 20.0f - folder.game->Context().clock.time();
        if (left > 0) folder.game->Wait(left);
        gameSeconds += folder.game->Context().clock.time();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CrowdHostileDoublings(benchmark::State& state) { PlayHostile(state, kDoublingsLevel, "R"); }
BENCHMARK(BM_CrowdHostileDoublings)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrowdHostileAdds(benchmark::State& state) { PlayHostile(state, AddsField(), "RDLURDLU"); }
BENCHMARK(BM_CrowdHostileAdds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Every allocation is counted on its way to malloc; its release goes back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
