#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchLevels.h"
#include "sim/HeadlessGame.h"

namespace {

// Every kind of tile and a few hundred soldiers: armies merging, collecting power-ups and
// fighting, blades running and mines going off.
constexpr const char* kBusyLevel =
    "#   #   #   #   #   #   #   #   #   #\n"
    "#   P20 -   -   A10 -   -   -   E8  #\n"
    "#   -   M2  -   -   -   E6  -   -   #\n"
    "#   P15 -   *   -   S1  -   -   -   #\n"
    "#   -   -   -   >   -   -   E10 -   #\n"
    "#   P25 -   -   -   -   S1  -   -   #\n"
    "#   -   A5  -   E4  -   -   -   ^   #\n"
    "#   P10 -   -   -   -   -   E12 -   #\n"
    "#   -   -   v   -   A8  -   S2  S2  #\n"
    "#   #   #   #   #   #   #   #   #   #\n";

// Game seconds played per second of machine time, the way `run --headless` plays them.
void BM_HeadlessBusyLevel(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quillmarch-bench-headless";
    std::filesystem::create_directories(dir);
    if (const std::string problem = Quillmarch::bench::WriteLevel(dir / "busy.json", kBusyLevel); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Quillmarch::sim::HeadlessGame::Settings settings;
        settings.dataDir = (dir / "data").string();
        settings.game.levelFile = dir / "busy.json";
        settings.swipes = "DRURDLULDRDLUR";
        settings.maxSeconds = 30;
        Quillmarch::sim::HeadlessGame game(settings);
        game.Context().log.setEcho(false);
        std::string problem;
        if (!game.SetUp(problem) || !game.LoadScene(problem) || !game.StartLevel(problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        state.ResumeTiming();
        game.Play();
        gameSeconds += game.Context().clock.time();
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessBusyLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// One headless frame (1/60 s of game time) with the armies standing on their cells, for 50 to
// 800 soldiers in all. CPU time, so that other work on the machine does not count.
void BM_HeadlessFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    const Quillmarch::bench::FolderGame folder("quillmarch-bench-frame-" + std::to_string(soldiers),
                                               Quillmarch::bench::FieldWith(soldiers));
    const auto& game = folder.game;
    if (!game) {
        state.SkipWithError(folder.problem.c_str());
        return;
    }
    // Let the soldiers gather round their centres.
    game->Engine().RunFor(1.0f, 1.0f / 60.0f);
    for (auto _ : state) game->Engine().Frame(1.0f / 60.0f);
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
