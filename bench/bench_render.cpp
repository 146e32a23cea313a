#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchLevels.h"
#include "engine/render/Gl.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/render/Window.h"
#include "sim/HeadlessGame.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"
#include "tilemap/TilemapData.h"

namespace {

// The game scene with one level in play, and a hidden window to draw it in.
struct DrawnGame {
    explicit DrawnGame(int soldiers) {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.visible = false;
        options.vsync = false;
        window = engine::Window::Open(options, problem);
        if (!window) return;
        renderer = engine::ScreenRenderer::Create(problem);
        if (!renderer) return;
        dir = std::filesystem::temp_directory_path() / ("quillmarch-bench-render-" + std::to_string(soldiers));
        std::filesystem::create_directories(dir);
        game = Quillmarch::bench::StartGame(dir, Quillmarch::bench::FieldWith(soldiers), problem);
        if (!game) return;
        // Let the soldiers gather round their centres.
        game->Engine().RunFor(1.0f, 1.0f / 60.0f);
        // The first frames compile the shaders.
        Draw();
        Draw();
    }
    ~DrawnGame() {
        game.reset();
        renderer.reset();
        window.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    bool ready() const { return game != nullptr; }
    void Draw() {
        renderer->scene().Draw(*game->Engine().scene(), 540, 960);
        glFinish();
    }

    std::string problem;
    std::filesystem::path dir;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::ScreenRenderer> renderer;
    std::unique_ptr<Quillmarch::sim::HeadlessGame> game;
};

// One frame of a busy level on this machine's renderer (Mesa's llvmpipe without a GPU), for
// armies of 16 to 800 soldiers in all.
void BM_DrawLevel(benchmark::State& state) {
    DrawnGame drawn(static_cast<int>(state.range(0)));
    if (!drawn.ready()) {
        state.SkipWithError(drawn.problem.c_str());
        return;
    }
    for (auto _ : state) drawn.Draw();
    const engine::RenderStats& stats = drawn.renderer->scene().stats();
    state.counters["meshes"] = stats.meshes;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLevel)->Arg(16)->Arg(80)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
