#pragma once

#include <cstdint>

#include <memory>
#include <string>

#include "engine/math/Vec2.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Quillmarch";
    int width = 540;
    int height = 960;
    // Hidden windows still draw: offscreen pictures and tests.
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;
};

// An SDL window with an OpenGL ES 3.0 context made current on this thread. SDL's video part
// and the GL driver, once started, stay for the life of the process.
class Window {
public:
    // Null with SDL's reason in `error` when no window or no GL ES 3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawing surface in pixels (more than the window size on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;
    // Window coordinates (as SDL's mouse events give them) to drawing pixels.
    Vec2 pixelsPerPoint() const;
    bool vsync() const { return _vsync; }
    // Shows the drawn frame.
    void Present();
    // The window's icon: `size` × `size` RGBA pixels, rows from the top. Ignored where the
    // platform shows none.
    void SetIcon(const std::uint8_t* rgba, int size);
    SDL_Window* sdl() const { return _window; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
};

// When neither a display nor an explicit driver is named, chooses SDL's offscreen driver so
// that SDL does not go looking for a display that is not there.
void PreferOffscreenVideoWhenNoDisplay();
// Whether a window could be shown to a person: a display, or a video driver named explicitly.
bool DisplayAvailable();

}  // namespace engine
