#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// The screen (or window, or offscreen target) the game is shown on, in pixels.
struct Screen {
    int width = 540;
    int height = 960;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int targetFrameRate = 60;
    // Phones and tablets; only they vibrate.
    bool handheld = false;
    // Pixels per density-independent point (a CSS pixel in a browser); 0 where unknown, as headless.
    float pixelsPerDp = 0;
    // Times the screen went out of view (a hidden browser tab, a minimised window): a count, so
    // that a hide and a return between two frames are still seen.
    int hides = 0;
};

}  // namespace engine
