#pragma once

#include <memory>
#include <string>

namespace engine {
class Context;
class ScreenRenderer;
}  // namespace engine

namespace Quillmarch::app {

// A hidden window and the game's renderer on it, for headless runs that draw: SDL's offscreen
// driver (unless SDL_VIDEODRIVER names another) at the context's screen size.
class OffscreenView {
public:
    // Null with the reason in `error` when nothing can be drawn here. Sets the context's screen
    // to the size the window got.
    static std::unique_ptr<OffscreenView> Open(engine::Context& context, std::string& error);
    ~OffscreenView();

    engine::ScreenRenderer& Renderer();

private:
    OffscreenView();
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace Quillmarch::app
