#pragma once

#include <memory>
#include <string>

namespace engine {

class Mixer;

// The sound device, fed from the main thread: each frame tops the device's queue up with the
// mixer's output to a short lead, so no audio thread ever touches the game. Works the same with
// a browser's audio.
class SdlAudio {
public:
    // Null with the reason when no device opens; the game then plays silent.
    static std::unique_ptr<SdlAudio> Open(int sampleRate, std::string& error);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Mixes and queues what the device will need until `leadSeconds` from now.
    void Pump(Mixer& mixer, float leadSeconds = 0.06f);

private:
    SdlAudio(unsigned device, int sampleRate) : _device(device), _sampleRate(sampleRate) {}

    unsigned _device;
    int _sampleRate;
};

}  // namespace engine
