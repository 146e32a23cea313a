#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One voice of a synthesised sound: a wave gliding from `startHz` to `endHz` over `seconds`,
// starting `at` seconds into the sound, with a short attack and an exponential decay to silence.
// Noise ignores the pitch; `lowpassHz` softens it (and any wave), 0 leaves it bright.
struct Note {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;
    float seconds = 0.1f;
    float at = 0;
    float gain = 1;
    float attack = 0.004f;
    // How fast the voice fades: its level at the end of `seconds`, as a fraction of the peak.
    float tail = 0.02f;
    float lowpassHz = 0;
};

// The notes rendered and summed into one mono clip at `sampleRate`, its length the end of the
// last note. Noise comes from its own generator seeded with `seed`, so a clip is always the same.
std::vector<float> Synthesize(std::span<const Note> notes, int sampleRate, std::uint32_t seed = 1);

}  // namespace engine
