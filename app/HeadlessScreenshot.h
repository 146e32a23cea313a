#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace Quillmarch::app {

class OffscreenView;

// A picture of a headless run, drawn on an offscreen view at the run's screen size and saved as
// a PNG.
class HeadlessScreenshot {
public:
    HeadlessScreenshot() = default;
    HeadlessScreenshot(const HeadlessScreenshot&) = delete;
    HeadlessScreenshot& operator=(const HeadlessScreenshot&) = delete;

    // Asks for the picture once `atSeconds` of game time have passed (at the end of the run when
    // none). Unless `drawnEveryFrame` (someone else draws the view every frame), the view draws
    // only the frame of the picture. The view and this must outlive the engine's frames.
    void Start(engine::Engine& engine, OffscreenView& view, std::string file, std::optional<float> atSeconds,
               bool drawnEveryFrame);
    // After the run: takes the picture now if the run ended before its time. Answers whether the
    // file was written; says why not on `err`.
    bool Finish(engine::Engine& engine, std::ostream& err);

private:
    OffscreenView* _view = nullptr;
    std::string _file;
    std::optional<float> _at;
    bool _requested = false;
};

}  // namespace Quillmarch::app
