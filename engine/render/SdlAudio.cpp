/*
 * Opens a mono float output device through SDL and keeps a short queue of mixed sound in it. Open
 * starts playback at once, Pump adds only what the queue lacks, and the destructor closes the
 * device before giving up the audio subsystem.
 */
#include "engine/render/SdlAudio.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

std::unique_ptr<SdlAudio> SdlAudio::Open(int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    // SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        // Balances SDL_InitSubSystem, since no object exists yet whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(device, sampleRate));
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Pump(Mixer& mixer, float leadSeconds) {
    const auto queued = static_cast<long>(SDL_GetQueuedAudioSize(_device) / sizeof(float));
    // At 8000 Hz a lead of 0.25 s wants 2000 samples; with 1500 queued, 500 are mixed.
    const auto wanted = static_cast<long>(leadSeconds * static_cast<float>(_sampleRate));
    if (queued >= wanted) return;
    std::vector<float> chunk(static_cast<std::size_t>(wanted - queued));
    mixer.Mix(chunk);
    SDL_QueueAudio(_device, chunk.data(), static_cast<Uint32>(chunk.size() * sizeof(float)));
}

}  // namespace engine
