/*
 * Takes one picture of a headless run by asking the context's capture for a file and letting a
 * drawing of the scene fill it. With a time given, an input hook makes the request during play;
 * otherwise, or when the run ends too early, Finish makes it and draws once more. `_requested`
 * keeps it to a single request.
 */
#include "app/HeadlessScreenshot.h"

#include <ostream>

#include "app/OffscreenView.h"
#include "engine/Engine.h"

#if QM_HAS_RENDER
#include "engine/render/ScreenRenderer.h"
#endif

namespace Quillmarch::app {

void HeadlessScreenshot::Start(engine::Engine& engine, OffscreenView& view, std::string file,
                               std::optional<float> atSeconds, bool drawnEveryFrame) {
    engine::Context& context = engine.context();
    _view = &view;
    _file = std::move(file);
    _at = atSeconds;
    if (_at) {
        // Asked for at step 3, so the same frame's drawing (step 8) is the picture.
        engine.inputHooks.push_back([this, &context] {
            // The small tolerance lets a clock that falls a hair short of the time through
            // rounding count as having reached it.
            if (!_requested && context.clock.time() + 1e-6f >= *_at) {
                context.capture.Request(_file);
                _requested = true;
            }
        });
    }
#if QM_HAS_RENDER
    if (!drawnEveryFrame) view.Renderer().Install(engine, true);
#else
    (void)drawnEveryFrame;
#endif
}

bool HeadlessScreenshot::Finish(engine::Engine& engine, std::ostream& err) {
    // No view means that Start was never called.
    if (!_view) return false;
    engine::Context& context = engine.context();
    if (!_requested) {
        if (_at) {
            err << "quillmarch: the run ended at " << context.clock.time() << " s, before --screenshot-at " << *_at
                << " s; the picture shows the end of the run\n";
        }
        context.capture.Request(_file);
        _requested = true;
#if QM_HAS_RENDER
        if (engine.scene()) _view->Renderer().Render(*engine.scene(), context);
#endif
    }
    // Success is judged by the capture's list of written files, not by the request having been
    // made.
    for (const auto& written : context.capture.written()) {
        if (written == _file) return true;
    }
    err << "quillmarch: could not save the screenshot " << _file << '\n';
    return false;
}

}  // namespace Quillmarch::app
