/*
 * Renders notes into a mono sample buffer: an oscillator feeds a low-pass filter, and an envelope
 * shapes the result. Notes are added on top of one another, and the buffer grows to the latest
 * end. The noise state passes from note to note, so the same notes, rate and seed repeat the same
 * noise.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float Oscillate(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi_v<float> * phase);
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Square:
            return phase < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits over 2^23, less 1, give values from -1 up to just under 1.
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    }
    return 0;
}

void Render(const Note& note, int rate, std::uint32_t& noise, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, note.at) * static_cast<float>(rate));
    // At 22050 Hz a note at 0.5 s lasting 0.25 s fills 5512 samples from index 11025.
    const auto count = static_cast<std::size_t>(std::max(0.0f, note.seconds) * static_cast<float>(rate));
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    const float dt = 1.0f / static_cast<float>(rate);
    // A one-pole low-pass; its coefficient from the cut-off frequency.
    const float smooth = note.lowpassHz > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * note.lowpassHz * dt) : 1.0f;
    // Chosen so that exp(decay * t) reaches `tail` at the note's end; the clamp keeps the
    // logarithm away from 0.
    const float decay = std::log(std::clamp(note.tail, 1e-4f, 1.0f)) / std::max(note.seconds, 1e-4f);
    float phase = 0;
    float filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const float hz = note.startHz + (note.endHz - note.startHz) * u;
        // Adding up the phase step by step keeps the wave continuous while the pitch slides, and
        // the wrap below keeps it in the [0, 1) range that Oscillate's shapes are written for.
        phase += hz * dt;
        phase -= std::floor(phase);
        filtered += smooth * (Oscillate(note.wave, phase, noise) - filtered);
        const float attack = note.attack > 0 ? std::min(1.0f, t / note.attack) : 1.0f;
        // The last few milliseconds close to silence, so that no voice ends with a click.
        const float end = std::min(1.0f, static_cast<float>(count - i) * dt / 0.004f);
        out[first + i] += filtered * note.gain * attack * end * std::exp(decay * t);
    }
}

}  // namespace

std::vector<float> Synthesize(std::span<const Note> notes, int sampleRate, std::uint32_t seed) {
    std::vector<float> out;
    std::uint32_t noise = seed;
    for (const Note& note : notes) Render(note, std::max(sampleRate, 1), noise, out);
    return out;
}

}  // namespace engine
