#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "app/LevelCodeTools.h"
#include "app/RunDataFolder.h"
#include "content/Game.h"
#include "content/looks/AppIcon.h"
#include "content/looks/GameSounds.h"
#include "core/BusLink.h"
#include "core/EventManager.h"
#include "engine/Engine.h"
#include "engine/platform/AdaptivePixelRatio.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Page.h"
#include "engine/services/Random.h"
#include "presentation/SettingsController.h"
#include "sim/BoardPosition.h"
#include "sim/ModelBoard.h"
#include "solver/HintFinder.h"

#if QM_HAS_RENDER
#include <SDL2/SDL.h>

#include "engine/graphics/Camera.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/render/SdlAudio.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#endif

namespace Quillmarch::app {

namespace {

// Answers 1 when the page took the message, else the exit code of the headless run. That run is
// made verbose whatever the options say, since its text is all there is to follow.
int Headless(const HeadlessOptions& options, std::ostream& out, std::ostream& err, const std::string& why) {
    // A web page has nowhere to play headless: it shows why instead.
    if (engine::platform::ShowProblemOnPage(why)) {
        err << "quillmarch: " << why << '\n';
        return 1;
    }
    err << "quillmarch: " << why << "; playing headless instead\n";
    HeadlessOptions headless = options;
    headless.verbose = true;
    return RunHeadless(headless, out, err);
}

// A player's launch draws a fresh seed, so the replay range's "random" level differs each time.
HeadlessOptions Seeded(const HeadlessOptions& options) {
    HeadlessOptions seeded = options;
    // A seed given by the caller is kept, so such a run can be repeated. RunWindow reads the seed
    // without a test and depends on it being set here.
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
    // Window points are the platform's density-independent unit: CSS pixels in a browser.
    screen.pixelsPerDp = window.pixelsPerPoint().x;
}

bool PlayingALevel(GameState state) { return state == GameState::Playing || state == GameState::Moving; }

// The hint searches on the rules' boards from the board as it stands when it is settled, else
// from the player's swipes replayed with the game's seed; it plays what the rules leave open in
// games of its own, from the same catalogue.
HintSearchFactory HintSearches(const content::GameOptions& game, std::uint64_t seed) {
    solver::LevelRef level;
    if (game.levelsDir) level.levelsDir = *game.levelsDir;
    level.assets = game.preloaded;
    return [level, seed](const HintRequest& request) -> std::unique_ptr<HintSearch> {
        solver::LevelRef at = level;
        at.level = request.levelId;
        std::optional<rules::Board> board = request.board ? sim::ModelBoard(*request.board) : std::nullopt;
        auto finder = std::make_unique<solver::HintFinder>(at, seed, request.moves, std::move(board));
        if (const TilemapData* record = request.board ? sim::BoardLevel(*request.board) : nullptr) {
            finder->SetRecord(std::make_shared<TilemapData>(*record));
        }
        return finder;
    };
}

// Everything one windowed game needs, alive for as long as its frames run.
struct WindowGame {
    explicit WindowGame(const std::filesystem::path& dataDir) : context(engine::StoragePaths(dataDir)) {}

    engine::Context context;
    engine::Engine engine{context};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::ScreenRenderer> renderer;
    std::unique_ptr<engine::SdlAudio> audio;
    engine::SdlInput input{context.input};
    bool shown = false;
    // In a browser: the canvas's pixel ratio, lowered while frames run long.
    std::optional<engine::platform::AdaptivePixelRatio> drawingRatio;
    // What the page was last told, so that it hears only of changes.
    std::optional<std::pair<engine::Color, engine::Color>> shownColours;
    GameState shownState = GameState::None;
    // Set: ends after the first frame, saying how long it took since then.
    std::optional<std::chrono::steady_clock::time_point> firstFrameTime;
    std::ostream* out = nullptr;

    bool Frame(float seconds) {
        bool running = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
                ++context.screen.hides;
            }
            input.Feed(event, window->pixelsPerPoint(), window->pixelWidth(), window->pixelHeight());
        }
        MatchScreen(context.screen, *window);
        engine.Advance(seconds);
        if (audio) audio->Pump(context.audio);
        window->Present();
        if (drawingRatio && drawingRatio->AddFrame(seconds)) engine::platform::SetDrawingRatio(drawingRatio->ratio());
        TellPage();
        if (!shown && renderer->framesDrawn() > 0) {
            engine::platform::NoteFirstFrameDrawn();
            shown = true;
            if (firstFrameTime) {
                const auto took = std::chrono::steady_clock::now() - *firstFrameTime;
                *out << "first frame shown after " << std::chrono::duration<double, std::milli>(took).count()
                     << " ms\n";
                running = false;
            } else {
                OpenAudio();
            }
        }
        return running;
    }

    // The page's colours follow the picture's sky; it keeps the screen awake while a level is
    // played and asks to keep its storage after a win.
    void TellPage() {
        if (const engine::Scene* scene = engine.scene()) {
            if (const engine::Camera* camera = engine::Camera::Main(*scene)) {
                const std::pair colours{camera->backgroundColor, camera->backgroundBottomColor};
                const auto same = [](engine::Color a, engine::Color b) {
                    return engine::platform::CssColour(a) == engine::platform::CssColour(b);
                };
                if (!shownColours || !same(shownColours->first, colours.first) ||
                    !same(shownColours->second, colours.second)) {
                    engine::platform::ShowScreenColours(colours.first, colours.second);
                    shownColours = colours;
                }
            }
        }
        const GameState state = BusLink(EventManager::Instance(context)).Ask(&EventManager::OnGetGameState);
        if (state == shownState) return;
        if (PlayingALevel(state) != PlayingALevel(shownState)) engine::platform::NotePlaying(PlayingALevel(state));
        if (state == GameState::GameEndedVictory) engine::platform::NoteLevelWon();
        shownState = state;
    }

    // Once the first frame is shown: finding a sound device can take a good part of a second,
    // and the mixer holds what the game plays until then.
    void OpenAudio() {
        std::string noSound;
        audio = engine::SdlAudio::Open(context.audio.sampleRate(), noSound);
        // No sound is not fatal: audio stays null and Frame skips the pumping.
        if (!audio) context.log.Warning("Playing without sound: " + noSound);
    }

    // Without vsync, the frame rate the game asks for is held by waiting.
    double MinFrameSeconds() const { return window->vsync() ? 0.0 : 1.0 / std::max(context.screen.targetFrameRate, 1); }
};

}  // namespace

int RunWindow(const HeadlessOptions& given, std::ostream& out, std::ostream& err) {
    const HeadlessOptions options = Seeded(given);
    if (!engine::DisplayAvailable())
        return Headless(options, out, err, "no display (DISPLAY and SDL_VIDEODRIVER are unset)");
    const std::filesystem::path dataDir = engine::StoragePaths::Resolve(options.dataDir);
    if (std::string problem; !PrepareDataFolder(dataDir, problem)) {
        err << "quillmarch: the data folder " << problem << '\n';
        engine::platform::ShowProblemOnPage("The game's data folder " + problem);
        return 1;
    }
    auto game = std::make_shared<WindowGame>(dataDir);
    if (options.firstFrameTime) game->firstFrameTime = options.startedAt;
    game->out = &out;
    engine::Context& context = game->context;
    context.random.Seed(*options.seed);
    context.screen.handheld = engine::platform::TouchScreenDevice();
    context.vibration.SetMotor(engine::platform::Vibrate);
    std::string problem;
    content::GameOptions setup;
    if (options.levelsDir) setup.levelsDir = *options.levelsDir;
    if (options.levelCode) {
        if (const std::string message = OpenLevelCode(*options.levelCode, setup.levelRecord, err); !message.empty()) {
            engine::platform::ShowProblemOnPage(message);
            return 1;
        }
    }
    setup.levelRecordShared = setup.levelRecord.has_value();
    setup.preloaded = content::LoadGameAssets(setup, problem);
    if (setup.preloaded) setup.hints = HintSearches(setup, *options.seed);
    if (!setup.preloaded || !content::SetUpGame(game->engine, setup, problem)) {
        err << "quillmarch: " << problem << '\n';
        engine::platform::ShowProblemOnPage(problem);
        return 1;
    }

    // In a browser the canvas is drawn at a pixel ratio of the game's choosing.
    if (const float device = engine::platform::DevicePixelRatio(); device > 0) {
        game->drawingRatio.emplace(device, static_cast<float>(SettingsController::MaxPixelRatio(context)));
        engine::platform::SetDrawingRatio(game->drawingRatio->ratio());
    }
    std::string error;
    game->window = engine::Window::Open({}, error);
    if (!game->window) return Headless(options, out, err, error);
    game->renderer = engine::ScreenRenderer::Create(error);
    if (!game->renderer) return Headless(options, out, err, error);
    const content::AppIconImage icon = content::DrawAppIcon(64, 0.2f);
    game->window->SetIcon(icon.rgba.data(), icon.size);
    MatchScreen(context.screen, *game->window);
    game->renderer->Install(game->engine);

    engine::SceneManager& scenes = game->engine.scenes();
    const char* first = scenes.Has(content::kBootScene) ? content::kBootScene : content::kGameplayScene;
    if (!scenes.LoadNow(first)) {
        err << "quillmarch: could not build the " << first << " scene\n";
        engine::platform::ShowProblemOnPage(std::string("could not build the ") + first + " scene");
        return 1;
    }

    content::DefineGameSounds(context.audio);
    // Before any scene: the boot scene's buttons tick too.
    SettingsController::Apply(context);

    engine::platform::ExposeElementFinder([game](const std::string& name) -> std::optional<engine::Rect> {
        engine::Scene* scene = game->engine.scene();
        engine::GameObject* object = scene ? scene->Find(name) : nullptr;
        engine::RectTransform* rect = object ? engine::RectTransform::Of(*object) : nullptr;
        if (!rect || !object->activeInHierarchy()) return std::nullopt;
        return rect->screenRect();
    });
    engine::platform::RunFrames([game](float seconds) { return game->Frame(seconds); },
                                [game] { return game->MinFrameSeconds(); });
    return 0;
}

#else

// Seeds the options as the windowed version does, so the headless run also gets a fresh seed when
// none was given.
int RunWindow(const HeadlessOptions& given, std::ostream& out, std::ostream& err) {
    const HeadlessOptions options = Seeded(given);
    return Headless(options, out, err, "this build has no renderer (configured with QM_RENDER off)");
}

#endif

}  // namespace Quillmarch::app
