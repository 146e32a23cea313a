/*
 * Opens an invisible window with a renderer on it, or explains why it cannot. Open builds the
 * window first and the renderer second, then writes the size obtained back to the context, so
 * later drawing uses the real pixels. Without QM_HAS_RENDER, Open just reports that the build
 * cannot draw.
 */
#include "app/OffscreenView.h"

#include "engine/Context.h"

#if QM_HAS_RENDER
#include <SDL2/SDL.h>

#include "engine/render/ScreenRenderer.h"
#include "engine/render/Window.h"
#endif

namespace Quillmarch::app {

#if QM_HAS_RENDER

struct OffscreenView::Parts {
    // Declared first so that it goes last: the renderer's GL objects need the window's context.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::ScreenRenderer> renderer;
};

OffscreenView::OffscreenView() : _parts(std::make_unique<Parts>()) {}
OffscreenView::~OffscreenView() = default;

engine::ScreenRenderer& OffscreenView::Renderer() { return *_parts->renderer; }

std::unique_ptr<OffscreenView> OffscreenView::Open(engine::Context& context, std::string& error) {
    // Has to come before the window is opened, which is when SDL picks its driver.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The constructor is private, so make_unique cannot reach it. From here on, an early return
    // frees whatever was already opened.
    auto view = std::unique_ptr<OffscreenView>(new OffscreenView());
    engine::WindowOptions options;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    options.width = context.screen.width;
    options.height = context.screen.height;
    view->_parts->window = engine::Window::Open(options, error);
    if (!view->_parts->window) return nullptr;
    view->_parts->renderer = engine::ScreenRenderer::Create(error);
    if (!view->_parts->renderer) return nullptr;
    // The window may get another size in pixels than was asked for.
    context.screen.width = view->_parts->window->pixelWidth();
    context.screen.height = view->_parts->window->pixelHeight();
    return view;
}

#else

// Empty, but it must be a complete type for the unique_ptr to be destroyed.
struct OffscreenView::Parts {};

OffscreenView::OffscreenView() = default;
OffscreenView::~OffscreenView() = default;

std::unique_ptr<OffscreenView> OffscreenView::Open(engine::Context&, std::string& error) {
    error = "this build has no renderer (configured with QM_RENDER off)";
    return nullptr;
}

#endif

}  // namespace Quillmarch::app
