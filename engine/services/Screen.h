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
};

}  // namespace engine
