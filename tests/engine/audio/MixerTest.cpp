/*
 * Drives a Mixer by hand, with no sound device: clips are defined and played, then a buffer is
 * pulled through Mix, which also moves the voices on in time. Samples and voice counts are checked
 * after each pull. The last test renders notes with Synthesize and checks length, repeatability
 * per seed and quiet ends.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// At this rate one sample is one millisecond, so a clip of 50 samples lasts 50 ms.
constexpr int kRate = 1000;

// A clip of `n` samples, all at `level`.
std::vector<float> Flat(std::size_t n, float level) { return std::vector<float>(n, level); }

std::vector<float> Mixed(Mixer& mixer, std::size_t n) {
    std::vector<float> out(n);
    mixer.Mix(out);
    return out;
}

TEST(Mixer, PlaysAClipOnceAndThenFallsSilent) {
    Mixer mixer(kRate);
    mixer.Define(0, Flat(50, 0.2f), 1.0f, 2);
    mixer.Play(0);
    const std::vector<float> out = Mixed(mixer, 100);
    EXPECT_NEAR(out[10], std::tanh(0.2f), 0.02f);
    EXPECT_EQ(out[60], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, KeepsEachKindToItsVoiceLimitAndDoesNotDoubleAStartInTheSameMoment) {
    Mixer mixer(kRate);
    mixer.Define(0, Flat(1000, 0.1f), 1.0f, 2);
    for (int i = 0; i < 5; ++i) mixer.Play(0);
    EXPECT_EQ(mixer.voiceCount(), 1);  // all in the same instant: one
    // Each round mixes 40 ms first, so the next start is no longer in the same moment. Five rounds
    // reach 200 of the clip's 1000 samples, so no voice has ended and it is the limit that holds
    // the count at 2.
    for (int i = 0; i < 5; ++i) {
        Mixed(mixer, 40);
        mixer.Play(0);
    }
    EXPECT_EQ(mixer.voiceCount(), 2);
    mixer.Play(7);  // never defined
    EXPECT_EQ(mixer.voiceCount(), 2);
}

TEST(Mixer, ManyVoicesTogetherAreNotMuchLouderThanOne) {
    const auto loudness = [](int kinds) {
        Mixer mixer(kRate);
        for (int k = 0; k < kinds; ++k) {
            mixer.Define(k, Flat(400, 0.3f), 1.0f, 1);
            mixer.Play(k);
        }
        const std::vector<float> out = Mixed(mixer, 400);
        return out[300];
    };
    const float one = loudness(1);
    const float eight = loudness(8);
    EXPECT_GT(eight, one);
    // Eight clips sum to 8 * 0.3 = 2.4. Through tanh alone that is about 0.98, over three times
    // tanh(0.3) = 0.29, so a bare tanh would fail here.
    EXPECT_LT(eight, 3 * one);
    EXPECT_LE(eight, 1.0f);
}

TEST(Mixer, MutedItPlaysNothingAndStopsWhatPlays) {
    Mixer mixer(kRate);
    mixer.Define(0, Flat(500, 0.5f), 1.0f, 2);
    mixer.Play(0);
    mixer.setMuted(true);
    mixer.Play(0);
    const std::vector<float> out = Mixed(mixer, 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST(Synth, NotesLastTheirTimeFadeToSilenceAndComeOutTheSameEveryTime) {
    const Note notes[] = {{.wave = Wave::Square, .startHz = 200, .endHz = 100, .seconds = 0.2f},
                          {.wave = Wave::Noise, .seconds = 0.1f, .at = 0.25f, .lowpassHz = 800}};
    const std::vector<float> a = Synthesize(notes, 8000, 3);
    EXPECT_EQ(a.size(), 2800u);  // the end of the last note
    EXPECT_EQ(a, Synthesize(notes, 8000, 3));
    EXPECT_NE(a, Synthesize(notes, 8000, 4));
    // No click at either end of a note, and a gap between the two.
    EXPECT_LT(std::abs(a.front()), 0.05f);
    // The first note fills samples 0 to 1599 (0.2 s * 8000) and the second starts at 2000, so 1800
    // lies in the gap.
    EXPECT_LT(std::abs(a[1599]), 0.05f);
    EXPECT_EQ(a[1800], 0.0f);
    const float peak = *std::max_element(a.begin(), a.end());
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
}

}  // namespace
}  // namespace engine
