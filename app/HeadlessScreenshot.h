#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace Quillmarch::app {

// A picture of a headless run, drawn offscreen (SDL's offscreen driver unless SDL_VIDEODRIVER
// names another) at the run's screen size and saved as a PNG.
class HeadlessScreenshot {
public:
    HeadlessScreenshot();
    ~HeadlessScreenshot();

    // Opens the offscreen renderer on `engine` and asks for the picture once `atSeconds` of game
    // time have passed (at the end of the run when none). False with the reason in `error` when
    // nothing can be drawn here.
    bool Start(engine::Engine& engine, std::string file, std::optional<float> atSeconds, std::string& error);
    // After the run: takes the picture now if the run ended before its time. Answers whether the
    // file was written; says why not on `err`.
    bool Finish(engine::Engine& engine, std::ostream& err);

private:
    struct Offscreen;
    std::unique_ptr<Offscreen> _offscreen;
};

}  // namespace Quillmarch::app
