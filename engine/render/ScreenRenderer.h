#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/SceneRenderer.h"

namespace engine {

class Context;
class Engine;
class Scene;

// Step 8 of the frame: draws the current scene on the GL context's default framebuffer and then
// saves the screen captures asked for during the frame, before the picture is shown.
class ScreenRenderer {
public:
    // Needs a current GL ES 3 context, and the game font (FindGameFont unless given).
    static std::unique_ptr<ScreenRenderer> Create(std::string& error, const std::filesystem::path& fontFile = {});

    // Draws `scene` at the context's screen size; then fulfils the context's captures.
    void Render(const Scene& scene, Context& context);
    // Adds Render to the engine's render hooks. With `onlyForCaptures` frames are drawn only
    // when a capture waits (headless runs that want a picture now and then). The renderer must
    // outlive the engine's frames.
    void Install(Engine& engine, bool onlyForCaptures = false);

    SceneRenderer& scene() { return *_renderer; }
    int framesDrawn() const { return _framesDrawn; }

private:
    std::unique_ptr<SceneRenderer> _renderer;
    int _framesDrawn = 0;
};

}  // namespace engine
