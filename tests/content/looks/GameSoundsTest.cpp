/*
 * Renders the game's sounds into plain sample buffers and measures them, first each sound alone
 * for length and peak, then the mix of a whole won level with the sound setting on and off. No
 * audio device is needed, as the tests pull the samples from the mixer themselves.
 */
#include "content/looks/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "presentation/SettingsController.h"
#include "support/PlayFixture.h"

namespace Quillmarch::content {
namespace {

TEST(GameSounds, EverySoundIsShortCleanAndNeverClipped) {
    engine::Mixer mixer;
    DefineGameSounds(mixer);
    // Walks the enum by value, so Swipe must stay its first sound and Tap its last, with no gaps
    // between.
    for (int kind = static_cast<int>(GameSound::Swipe); kind <= static_cast<int>(GameSound::Tap); ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(mixer.Defined(kind));
        // A fresh mixer for each kind keeps one sound's tail out of the next one's measurements.
        engine::Mixer one(mixer.sampleRate());
        DefineGameSounds(one);
        one.Play(kind);
        std::vector<float> out(static_cast<std::size_t>(mixer.sampleRate()) * 2);
        one.Mix(out);
        // Searching backwards finds the last audible sample, and the distance to rend() counts the
        // samples up to it. A silent sound gives 0 and fails the lower bound.
        const auto last = std::find_if(out.rbegin(), out.rend(), [](float s) { return std::abs(s) > 1e-3f; });
        const float seconds = static_cast<float>(out.rend() - last) / static_cast<float>(mixer.sampleRate());
        // The fanfare is the longest; nothing outstays a second.
        EXPECT_GT(seconds, 0.02f);
        EXPECT_LT(seconds, 1.0f);
        float peak = 0;
        for (const float s : out) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LT(peak, 0.9f);
    }
}

TEST(GameSounds, PlayCuesTheSoundsAndTheSoundSettingSilencesThem) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        testsupport::PlayFixture game;
        game.context.prefs.SetInt(SettingsController::SOUND_KEY, soundOn ? 1 : 0);
        DefineGameSounds(game.context.audio);
        ASSERT_EQ(game.Play("# # # # # # #\n# P3 - - - E1 #\n# # # # # # #"), "");
        std::vector<float> chunk(256);
        int loudChunks = 0;
        game.Swipe('R');
        for (int frame = 0; frame < 240; ++frame) {
            game.Step();
            game.context.audio.Mix(chunk);
            // Adds at most one per frame, however many samples are loud.
            loudChunks += std::any_of(chunk.begin(), chunk.end(), [](float v) { return std::abs(v) > 0.02f; });
        }
        ASSERT_EQ(game.state(), GameState::GameEndedVictory);
        if (soundOn) {
            EXPECT_GT(loudChunks, 30);  // the swipe, the slide, the shots, the falls, the fanfare
        } else {
            EXPECT_EQ(loudChunks, 0);
        }
    }
}

}  // namespace
}  // namespace Quillmarch::content
