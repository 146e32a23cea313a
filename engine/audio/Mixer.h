#pragma once

#include <span>
#include <vector>

namespace engine {

// Plays short mono clips over one another. Each kind of sound has its own gain and a limit on
// how many of it play at once (a new one then replaces the oldest), and a kind started again
// within `retriggerSeconds` of mixed time is not doubled; the more voices play, the lower each
// one, so a busy moment is no louder than a quiet one by much. Plain code, driven by whoever
// outputs the sound: a window's audio device, or a headless run writing a file.
class Mixer {
public:
    explicit Mixer(int sampleRate = 22050);

    int sampleRate() const { return _sampleRate; }
    // Registers the clip for `kind` (a small number chosen by the game).
    void Define(int kind, std::vector<float> clip, float gain = 1.0f, int maxVoices = 2);
    bool Defined(int kind) const;
    // Starts a voice of `kind`; does nothing while muted or for a kind never defined.
    void Play(int kind);
    void setMuted(bool muted);
    bool muted() const { return _muted; }
    float retriggerSeconds = 0.03f;

    // Mixes the next out.size() samples into `out`, in [-1, 1].
    void Mix(std::span<float> out);
    int voiceCount() const { return static_cast<int>(_voices.size()); }

private:
    struct Kind {
        std::vector<float> clip;
        float gain = 1;
        int maxVoices = 2;
        long long lastStart = -1000000;
    };
    struct Voice {
        int kind = 0;
        std::size_t position = 0;
        long long started = 0;
    };

    int _sampleRate;
    bool _muted = false;
    long long _mixed = 0;
    float _level = 1;
    std::vector<Kind> _kinds;
    std::vector<Voice> _voices;
};

}  // namespace engine
