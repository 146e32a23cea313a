#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Quillmarch::app {

// What a headless run would have played, mixed on game time and written as a 16-bit WAV file
// as long as the run.
class HeadlessAudio {
public:
    // Defines the game's sounds and mixes each frame from now on.
    void Start(engine::Engine& engine, std::string file);
    // Mixes up to the end of the run and writes the file; false with a message on `err`.
    bool Finish(engine::Engine& engine, std::ostream& err);

private:
    struct Recording {
        std::string file;
        std::vector<float> samples;
    };
    std::shared_ptr<Recording> _recording;
};

}  // namespace Quillmarch::app
