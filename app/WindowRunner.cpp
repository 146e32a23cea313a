#include "app/WindowRunner.h"

#include <algorithm>
#include <ostream>

#include "app/RunDataFolder.h"
#include "content/Game.h"
#include "content/looks/AppIcon.h"
#include "content/looks/GameSounds.h"
#include "engine/Engine.h"
#include "engine/services/Random.h"
#include "presentation/SettingsController.h"
#include "solver/HintFinder.h"

#if QM_HAS_RENDER
#include <SDL2/SDL.h>

#include "engine/render/ScreenRenderer.h"
#include "engine/render/SdlAudio.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Window.h"
#endif

namespace Quillmarch::app {

namespace {

int Headless(const HeadlessOptions& options, std::ostream& out, std::ostream& err, const std::string& why) {
    err << "quillmarch: " << why << "; playing headless instead\n";
    HeadlessOptions headless = options;
    headless.verbose = true;
    return RunHeadless(headless, out, err);
}

// A player's launch draws a fresh seed, so the replay range's "random" level differs each time.
HeadlessOptions Seeded(const HeadlessOptions& options) {
    HeadlessOptions seeded = options;
    if (!seeded.seed) seeded.seed = engine::Random::FreshSeed();
    return seeded;
}

}  // namespace

#if QM_HAS_RENDER

namespace {

void MatchScreen(engine::Screen& screen, const engine::Window& window) {
    screen.width = std::max(window.pixelWidth(), 1);
    screen.height = std::max(window.pixelHeight(), 1);
    screen.orientation =
        screen.width > screen.height ? engine::ScreenOrientation::Landscape : engine::ScreenOrientation::Portrait;
}

// The hint replays the player's seed and swipes in games of its own, from the same catalogue.
HintSearchFactory HintSearches(const content::GameOptions& game, std::uint64_t seed) {
    solver::LevelRef level;
    if (game.levelsDir) level.levelsDir = *game.levelsDir;
    level.assets = game.preloaded;
    return [level, seed](const HintRequest& request) -> std::unique_ptr<HintSearch> {
        solver::LevelRef at = level;
        at.level = request.levelId;
        return std::make_unique<solver::HintFinder>(at, seed, request.moves);
    };
}

}  // namespace

int RunWindow(const HeadlessOptions& given, std::ostream& out, std::ostream& err) {
    const HeadlessOptions options = Seeded(given);
    if (!engine::DisplayAvailable())
        return Headless(options, out, err, "no display (DISPLAY and SDL_VIDEODRIVER are unset)");
    const std::filesystem::path dataDir = engine::StoragePaths::Resolve(options.dataDir);
    if (std::string problem; !PrepareDataFolder(dataDir, problem)) {
        err << "quillmarch: the data folder " << problem << '\n';
        return 1;
    }
    engine::Context context{engine::StoragePaths(dataDir)};
    context.random.Seed(*options.seed);
    engine::Engine engine(context);
    std::string problem;
    content::GameOptions game;
    if (options.levelsDir) game.levelsDir = *options.levelsDir;
    game.preloaded = content::LoadGameAssets(game, problem);
    if (game.preloaded) game.hints = HintSearches(game, *options.seed);
    if (!game.preloaded || !content::SetUpGame(engine, game, problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }

    std::string error;
    auto window = engine::Window::Open({}, error);
    if (!window) return Headless(options, out, err, error);
    auto renderer = engine::ScreenRenderer::Create(error);
    if (!renderer) return Headless(options, out, err, error);
    const content::AppIconImage icon = content::DrawAppIcon(64, 0.2f);
    window->SetIcon(icon.rgba.data(), icon.size);
    MatchScreen(context.screen, *window);
    renderer->Install(engine);

    const char* first = engine.scenes().Has(content::kBootScene) ? content::kBootScene : content::kGameplayScene;
    if (!engine.scenes().LoadNow(first)) {
        err << "quillmarch: could not build the " << first << " scene\n";
        return 1;
    }

    content::DefineGameSounds(context.audio);
    // Before any scene: the boot scene's buttons tick too.
    SettingsController::Apply(context);
    std::string noSound;
    auto audio = engine::SdlAudio::Open(context.audio.sampleRate(), noSound);
    if (!audio) context.log.Warning("Playing without sound: " + noSound);

    engine::SdlInput input(context.input);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float frameSeconds = 1.0f / 60.0f;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            input.Feed(event, window->pixelsPerPoint(), window->pixelWidth(), window->pixelHeight());
        }
        MatchScreen(context.screen, *window);
        engine.Frame(frameSeconds);
        if (audio) audio->Pump(context.audio);
        window->Present();
        // Without vsync, hold the frame rate the game asks for.
        const double target = 1.0 / std::max(context.screen.targetFrameRate, 1);
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
        if (!window->vsync() && elapsed < target) {
            SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
            elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
        }
        last = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not fling the game forward.
        frameSeconds = static_cast<float>(std::min(elapsed, 0.1));
    }
    return 0;
}

#else

int RunWindow(const HeadlessOptions& given, std::ostream& out, std::ostream& err) {
    const HeadlessOptions options = Seeded(given);
    return Headless(options, out, err, "this build has no renderer (configured with QM_RENDER off)");
}

#endif

}  // namespace Quillmarch::app
