/*
 * Records a headless run's sound by pulling samples from the engine's mixer in step with the game
 * clock. Start hooks the mixing into the input step of every frame, and Finish mixes what is left
 * and writes the WAV file. Both go through MixUntil, which extends one shared sample buffer.
 */
#include "app/HeadlessAudio.h"

#include <cmath>
#include <ostream>
#include <span>

#include "content/looks/GameSounds.h"
#include "engine/Engine.h"
#include "engine/audio/WavFile.h"
#include "presentation/SettingsController.h"

namespace Quillmarch::app {

namespace {

// Extends the buffer to an absolute sample count instead of adding a rounded length per frame, so
// rounding errors do not add up. At 1000 samples a second and 60 frames a second the buffer ends
// at 17, 33 and 50 samples. A time already covered adds nothing.
void MixUntil(engine::Mixer& mixer, std::vector<float>& samples, double seconds) {
    const auto until = static_cast<std::size_t>(std::llround(seconds * mixer.sampleRate()));
    if (until <= samples.size()) return;
    const std::size_t from = samples.size();
    samples.resize(until);
    mixer.Mix(std::span<float>(samples).subspan(from));
}

}  // namespace

void HeadlessAudio::Start(engine::Engine& engine, std::string file) {
    engine::Context& context = engine.context();
    content::DefineGameSounds(context.audio);
    SettingsController::Apply(context);
    // Shared with the hook, which keeps the buffer alive for as long as the engine holds the hook.
    _recording = std::make_shared<Recording>();
    _recording->file = std::move(file);
    // At the input step the clock has already moved on: what the last frame played is mixed now.
    engine.inputHooks.push_back(
        [recording = _recording, &context] { MixUntil(context.audio, recording->samples, context.clock.time()); });
}

bool HeadlessAudio::Finish(engine::Engine& engine, std::ostream& err) {
    if (!_recording) return false;
    engine::Context& context = engine.context();
    MixUntil(context.audio, _recording->samples, context.clock.time());
    std::string error;
    if (!engine::WriteWav16(_recording->file, _recording->samples, context.audio.sampleRate(), error)) {
        err << "quillmarch: --audio-out " << _recording->file << ": " << error << '\n';
        return false;
    }
    return true;
}

}  // namespace Quillmarch::app
