/*
 * Opens an SDL window with its GL context and answers questions about its size in pixels. Open
 * fills a Window step by step and hands it over only when both handles exist; on failure the
 * half-built object goes out of scope and its destructor releases what was made. The driver choice
 * for machines without a display works through an SDL hint, so it has to come before the first
 * Open.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/render/Gl.h"

namespace engine {

namespace {
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v;
}
}  // namespace

void PreferOffscreenVideoWhenNoDisplay() {
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
}

// The offscreen driver chosen by hint does not show up in the environment, so the answer stays
// false after that choice.
bool DisplayAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER"); }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Each window holds one more reference to the GL driver than it gives back, so the driver
    // stays loaded for the rest of the process: Mesa's allocations would otherwise turn
    // unreachable whenever a window closes, and loading it again costs time.
    SDL_GL_LoadLibrary(nullptr);
    // The constructor is private, which rules out std::make_unique.
    auto window = std::unique_ptr<Window>(new Window());
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A sample count of 1 or less turns multisampling off: 4 asks for one buffer with 4 samples, 1
    // for none of either.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.msaaSamples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples > 1 ? options.msaaSamples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->_window && options.msaaSamples > 1) {
        // Some drivers offer no multisampling: go on without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height, flags);
    }
    if (!window->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        // The message is copied before the return, since closing the window on the way out could
        // replace SDL's error text.
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // True only when vsync was asked for and SDL accepted the interval, so callers learn what they
    // really got.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // The driver's default interval may be on, so turning vsync off needs its own call.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

Vec2 Window::pixelsPerPoint() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    // A window 540 wide with a drawable 1080 wide gives 2. A size of zero answers 1, which avoids
    // dividing by zero.
    return {w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f,
            h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f};
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

void Window::SetIcon(const std::uint8_t* rgba, int size) {
    if (!_window || !rgba || size <= 0) return;
    // The surface borrows the caller's pixels without copying them, so rgba must hold size * size
    // * 4 bytes: 4096 for size 32. The cast only satisfies SDL's signature, and freeing the
    // surface leaves the pixels to the caller.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), size, size, 32, size * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
