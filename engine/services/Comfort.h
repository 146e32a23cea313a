#pragma once

namespace engine {

// The player's comfort settings, which the picture follows: the game keeps them in its prefs and
// mirrors them here for every part that moves or draws.
struct Comfort {
    // No camera shakes, celebration bounces, confetti bursts or flashes.
    bool reduceMotion = false;
    // Texts that follow it (the level label, the captions) are drawn this many times larger.
    float textScale = 1;
};

}  // namespace engine
