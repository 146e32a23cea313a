#include <benchmark/benchmark.h>

#include <string>

#include "app/HeadlessGame.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"
#include "tilemap/TilemapData.h"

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

std::string WriteBusyLevel(const std::filesystem::path& dir) {
    Quillmarch::TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    if (!Quillmarch::ReadLevelGrid(kBusyLevel, level, problem)) return problem;
    level.id = 1;
    if (!Quillmarch::WriteLevelFile(dir / "busy.json", level, problem)) return problem;
    return {};
}

// Game seconds played per second of machine time, the way `run --headless` plays them.
void BM_HeadlessBusyLevel(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quillmarch-bench-headless";
    std::filesystem::create_directories(dir);
    if (const std::string problem = WriteBusyLevel(dir); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Quillmarch::app::HeadlessGame::Settings settings;
        settings.dataDir = (dir / "data").string();
        settings.game.levelFile = dir / "busy.json";
        settings.swipes = "DRURDLULDRDLUR";
        settings.maxSeconds = 30;
        Quillmarch::app::HeadlessGame game(settings);
        game.context().log.setEcho(false);
        std::string problem;
        if (!game.SetUp(problem) || !game.LoadScene(problem) || !game.StartLevel(problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        state.ResumeTiming();
        game.Play();
        gameSeconds += game.context().clock.time();
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessBusyLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
