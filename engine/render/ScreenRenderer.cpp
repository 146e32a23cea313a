/*
 * Draws a scene through the wrapped SceneRenderer, logs each shader that failed to build, and
 * answers waiting screen captures from the pixels just drawn. Create settles the font and builds
 * that renderer; Install hooks Render into the engine's frames. The GL context must be current
 * during Create and Render.
 */
#include "engine/render/ScreenRenderer.h"

#include <vector>

#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/render/GameFont.h"
#include "engine/render/Gl.h"

namespace engine {

std::unique_ptr<ScreenRenderer> ScreenRenderer::Create(std::string& error, const std::filesystem::path& fontFile) {
    std::filesystem::path font = fontFile;
    if (font.empty()) {
        const auto found = FindGameFont();
        if (!found) {
            error = "the game font (CherryBomb-Regular.otf) is neither next to the program nor installed";
            return nullptr;
        }
        font = *found;
    }
    auto renderer = std::unique_ptr<ScreenRenderer>(new ScreenRenderer());
    // On failure `error` already holds SceneRenderer's own reason.
    renderer->_renderer = SceneRenderer::Create(font, error);
    if (!renderer->_renderer) return nullptr;
    return renderer;
}

void ScreenRenderer::Render(const Scene& scene, Context& context) {
    const int width = context.screen.width;
    const int height = context.screen.height;
    _renderer->Draw(scene, width, height);
    for (const std::string& failure : _renderer->TakeFailures()) {
        context.log.Warning("a shader could not be built; drawing more plainly: " + failure);
    }
    ++_framesDrawn;
    if (!context.capture.pending()) return;
    // Four bytes a pixel, with the bottom row first, as glReadPixels delivers them.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    context.capture.Fulfil(width, height, pixels);
}

void ScreenRenderer::Install(Engine& engine, bool onlyForCaptures) {
    // The hook keeps the engine by reference, so the engine must stay at the same address.
    engine.renderHooks.push_back([this, &engine, onlyForCaptures](Scene& scene) {
        Context& context = engine.context();
        // Frames skipped here are not counted in _framesDrawn either.
        if (onlyForCaptures && !context.capture.pending()) return;
        Render(scene, context);
    });
}

}  // namespace engine
