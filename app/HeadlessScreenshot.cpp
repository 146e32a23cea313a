#include "app/HeadlessScreenshot.h"

#include <ostream>

#include "engine/Engine.h"

#if QM_HAS_RENDER
#include <SDL2/SDL.h>

#include "engine/render/ScreenRenderer.h"
#include "engine/render/Window.h"
#endif

namespace Quillmarch::app {

#if QM_HAS_RENDER

struct HeadlessScreenshot::Offscreen {
    // Declared first so that it goes last: the renderer's GL objects need the window's context.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::ScreenRenderer> renderer;
    std::string file;
    std::optional<float> at;
    bool requested = false;
};

HeadlessScreenshot::HeadlessScreenshot() = default;
HeadlessScreenshot::~HeadlessScreenshot() = default;

bool HeadlessScreenshot::Start(engine::Engine& engine, std::string file, std::optional<float> atSeconds,
                               std::string& error) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine::Context& context = engine.context();
    auto offscreen = std::make_unique<Offscreen>();
    engine::WindowOptions options;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    options.width = context.screen.width;
    options.height = context.screen.height;
    offscreen->window = engine::Window::Open(options, error);
    if (!offscreen->window) return false;
    offscreen->renderer = engine::ScreenRenderer::Create(error);
    if (!offscreen->renderer) return false;
    context.screen.width = offscreen->window->pixelWidth();
    context.screen.height = offscreen->window->pixelHeight();
    offscreen->file = std::move(file);
    offscreen->at = atSeconds;
    Offscreen* state = offscreen.get();
    if (state->at) {
        // Asked for at step 3, so the same frame's drawing (step 8) is the picture.
        engine.inputHooks.push_back([state, &context] {
            if (!state->requested && context.clock.time() + 1e-6f >= *state->at) {
                context.capture.Request(state->file);
                state->requested = true;
            }
        });
    }
    state->renderer->Install(engine, true);
    _offscreen = std::move(offscreen);
    return true;
}

bool HeadlessScreenshot::Finish(engine::Engine& engine, std::ostream& err) {
    if (!_offscreen) return false;
    Offscreen& s = *_offscreen;
    engine::Context& context = engine.context();
    if (!s.requested) {
        if (s.at) {
            err << "quillmarch: the run ended at " << context.clock.time() << " s, before --screenshot-at " << *s.at
                << " s; the picture shows the end of the run\n";
        }
        context.capture.Request(s.file);
        s.requested = true;
        if (engine.scene()) s.renderer->Render(*engine.scene(), context);
    }
    for (const auto& written : context.capture.written()) {
        if (written == s.file) return true;
    }
    err << "quillmarch: could not save the screenshot " << s.file << '\n';
    return false;
}

#else

struct HeadlessScreenshot::Offscreen {};

HeadlessScreenshot::HeadlessScreenshot() = default;
HeadlessScreenshot::~HeadlessScreenshot() = default;

bool HeadlessScreenshot::Start(engine::Engine&, std::string, std::optional<float>, std::string& error) {
    error = "this build has no renderer (configured with QM_RENDER off)";
    return false;
}

bool HeadlessScreenshot::Finish(engine::Engine&, std::ostream&) { return false; }

#endif

}  // namespace Quillmarch::app
