#pragma once

#include <cstddef>

namespace engine::platform {

// The drawing buffer's pixels per CSS pixel in a browser. A phone's pixel ratio of 3 fills nine
// times the pixels of ratio 1, and it is that fill, not the game's own work, that holds a phone
// below 60 frames a second: the ratio is the device's up to a limit (2 unless the settings
// allow more), and it steps down by itself while most frames run long, never below 1 (or the
// device's own ratio, where that is less). It does not climb back: a ratio that moves up and
// down makes the picture pulse.
class AdaptivePixelRatio {
public:
    static constexpr float kDefaultLimit = 2;
    // A frame longer than this runs long: below 40 frames a second.
    static constexpr float kLongFrameSeconds = 1.0f / 40.0f;
    // Frames judged together, and how many of them must run long to step down.
    static constexpr std::size_t kWindowFrames = 60;
    static constexpr std::size_t kLongFramesToStep = 40;
    // Each step keeps this share of the ratio.
    static constexpr float kStep = 0.75f;

    AdaptivePixelRatio(float deviceRatio, float limit);

    float ratio() const { return _ratio; }
    // Counts one frame's length in seconds; true when the ratio changed with it.
    bool AddFrame(float seconds);

private:
    float _ratio;
    float _lowest;
    std::size_t _frames = 0;
    std::size_t _long = 0;
};

}  // namespace engine::platform
