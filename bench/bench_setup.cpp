#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/Game.h"
#include "sim/HeadlessGame.h"

namespace {

// One game's set-up as the solver starts its thousands: from assets loaded once, a shipped
// level reached through the debug jump, up to the level being played. CPU time.
void BM_GameSetUp(benchmark::State& state) {
    std::string problem;
    const auto assets = Quillmarch::content::LoadGameAssets({}, problem);
    if (!assets) {
        state.SkipWithError(problem.c_str());
        return;
    }
    Quillmarch::sim::HeadlessGame::Settings settings;
    settings.game.preloaded = assets;
    settings.level = static_cast<int>(state.range(0));
    settings.quiet = true;
    for (auto _ : state) {
        auto game = Quillmarch::sim::HeadlessGame::Start(settings, problem);
        if (!game) {
            state.SkipWithError(problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_GameSetUp)->Arg(5)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
