/*
 * Builds the game's sounds from short lists of notes and plays them on request. DefineGameSounds
 * synthesises each list at the mixer's own sample rate and registers the result under the integer
 * value of its GameSound, which is the number PlaySound later hands to the context's audio.
 * Definitions therefore have to come before the first play. Most effects go through Define, while
 * the two tunes that end a game are composed by Arpeggio and registered directly.
 */
#include "content/looks/GameSounds.h"

#include <initializer_list>
#include <vector>

#include "engine/Context.h"
#include "engine/audio/Synth.h"

namespace Quillmarch::content {

namespace {

using engine::Note;
using engine::Wave;

// The numbers that close each call are gain, voice limit and seed. Calls whose notes include
// Wave::Noise pass a seed of their own; the purely tonal ones keep the default.
void Define(engine::Mixer& mixer, GameSound sound, std::initializer_list<Note> notes, float gain, int voices,
            unsigned seed = 1) {
    const std::vector<Note> list(notes);
    mixer.Define(static_cast<int>(sound), engine::Synthesize(list, mixer.sampleRate(), seed), gain, voices);
}

// A rising run of soft notes, `step` seconds apart, the last one held.
std::vector<Note> Arpeggio(std::initializer_list<float> hz, float step, float hold, Wave wave, float gain) {
    // Each pitch adds two entries, the main note and then its octave below, so the last element of
    // the result is a quiet sine and not the main voice.
    std::vector<Note> notes;
    float at = 0;
    std::size_t i = 0;
    for (const float f : hz) {
        // Notes before the last sound for 1.6 steps and so run into the next one: with a step of
        // 0.11 s each lasts 0.176 s, overlapping by 0.066 s. The last lasts `hold` instead.
        const bool last = ++i == hz.size();
        notes.push_back({.wave = wave,
                         .startHz = f,
                         .endHz = f,
                         .seconds = last ? hold : step * 1.6f,
                         .at = at,
                         .gain = gain,
                         .attack = 0.006f,
                         .tail = last ? 0.01f : 0.2f,
                         .lowpassHz = 3000});
        // An octave below, quieter, gives the notes some body.
        notes.push_back({.wave = Wave::Sine,
                         .startHz = f * 0.5f,
                         .endHz = f * 0.5f,
                         .seconds = last ? hold : step * 1.6f,
                         .at = at,
                         .gain = gain * 0.5f,
                         .tail = 0.05f});
        at += step;
    }
    return notes;
}

}  // namespace

void DefineGameSounds(engine::Mixer& mixer) {
    // A breath of filtered noise rising in pitch.
    Define(mixer, GameSound::Swipe,
           {{.wave = Wave::Noise, .seconds = 0.16f, .gain = 0.5f, .attack = 0.05f, .tail = 0.05f, .lowpassHz = 1800},
            {.wave = Wave::Sine, .startHz = 300, .endHz = 520, .seconds = 0.12f, .gain = 0.15f, .attack = 0.03f}},
           0.5f, 1, 7);
    Define(mixer, GameSound::Slide,
           {{.wave = Wave::Noise, .seconds = 0.25f, .gain = 0.9f, .attack = 0.04f, .tail = 0.1f, .lowpassHz = 700}},
           0.5f, 2, 3);
    // A soft wooden knock.
    Define(mixer, GameSound::Arrival,
           {{.wave = Wave::Sine, .startHz = 180, .endHz = 90, .seconds = 0.12f, .gain = 0.8f, .tail = 0.01f},
            {.wave = Wave::Noise, .seconds = 0.03f, .gain = 0.3f, .tail = 0.05f, .lowpassHz = 2500}},
           0.6f, 2, 5);
    // The second note enters at 0.07 s while the first still has 0.03 s to go, so the pair joins
    // without a gap.
    Define(mixer, GameSound::Merge,
           {{.wave = Wave::Triangle, .startHz = 392, .endHz = 392, .seconds = 0.1f, .gain = 0.5f, .lowpassHz = 3000},
            {.wave = Wave::Triangle,
             .startHz = 523,
             .endHz = 523,
             .seconds = 0.18f,
             .at = 0.07f,
             .gain = 0.5f,
             .lowpassHz = 3000}},
           0.6f, 2);
    Define(mixer, GameSound::PowerUp,
           {{.wave = Wave::Triangle,
             .startHz = 440,
             .endHz = 880,
             .seconds = 0.22f,
             .gain = 0.55f,
             .tail = 0.05f,
             .lowpassHz = 3500},
            {.wave = Wave::Sine, .startHz = 880, .endHz = 1320, .seconds = 0.2f, .at = 0.08f, .gain = 0.25f}},
           0.6f, 2);
    // A short pop of noise with a low thump: a toy rifle, not a real one.
    Define(mixer, GameSound::Shot,
           {{.wave = Wave::Noise, .seconds = 0.06f, .gain = 0.7f, .attack = 0.001f, .tail = 0.02f, .lowpassHz = 3000},
            {.wave = Wave::Sine, .startHz = 220, .endHz = 80, .seconds = 0.07f, .gain = 0.6f, .tail = 0.02f}},
           0.35f, 3, 11);
    // Falls and shots come in quick succession in a battle, so these two get three voices where
    // the others get one or two.
    Define(mixer, GameSound::Fall,
           {{.wave = Wave::Triangle,
             .startHz = 520,
             .endHz = 180,
             .seconds = 0.16f,
             .gain = 0.5f,
             .tail = 0.05f,
             .lowpassHz = 2500}},
           0.4f, 3);
    Define(mixer, GameSound::MineBlast,
           {{.wave = Wave::Noise, .seconds = 0.7f, .gain = 0.9f, .attack = 0.002f, .tail = 0.01f, .lowpassHz = 900},
            {.wave = Wave::Sine, .startHz = 110, .endHz = 35, .seconds = 0.5f, .gain = 0.9f, .tail = 0.02f}},
           0.8f, 2, 13);
    // A thin metallic whine dropping away.
    Define(mixer, GameSound::Blade,
           {{.wave = Wave::Saw,
             .startHz = 1400,
             .endHz = 900,
             .seconds = 0.2f,
             .gain = 0.25f,
             .tail = 0.05f,
             .lowpassHz = 2500},
            {.wave = Wave::Noise, .seconds = 0.12f, .gain = 0.3f, .tail = 0.05f, .lowpassHz = 4000}},
           0.45f, 2, 17);
    {
        // Arpeggio returns a vector, which Define's initializer list cannot take, so the tunes
        // call the mixer themselves. The four notes start at 0, 0.11, 0.22 and 0.33 s, and the
        // last is held 0.6 s: 0.93 s in all.
        const std::vector<Note> fanfare =
            Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.11f, 0.6f, Wave::Square, 0.3f);
        mixer.Define(static_cast<int>(GameSound::Win), engine::Synthesize(fanfare, mixer.sampleRate()), 0.6f, 1);
        std::vector<Note> loss = Arpeggio({392.0f, 349.23f, 311.13f}, 0.18f, 0.55f, Wave::Triangle, 0.45f);
        // This bends only the octave note that Arpeggio pushed last, from about 155.6 down to
        // 146.2 Hz, under a main note that stays at 311.13 Hz.
        loss.back().endHz = loss.back().startHz * 0.94f;
        mixer.Define(static_cast<int>(GameSound::Loss), engine::Synthesize(loss, mixer.sampleRate()), 0.6f, 1);
    }
    Define(mixer, GameSound::Tap,
           {{.wave = Wave::Sine, .startHz = 900, .endHz = 700, .seconds = 0.05f, .gain = 0.6f, .tail = 0.05f}}, 0.5f,
           1);
}

// The cast must match the one used when defining, as the integer is the only link between the two.
void PlaySound(engine::Context& context, GameSound sound) { context.audio.Play(static_cast<int>(sound)); }

}  // namespace Quillmarch::content
