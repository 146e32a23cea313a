#pragma once

#include <functional>

namespace engine::platform {

// One frame of a program that runs until it is done: handed the real seconds since the previous
// frame, it answers whether to go on.
using FrameStep = std::function<bool(float seconds)>;

// Calls `step` once per frame with the real frame time (1/60 s the first time; at most 0.1 s,
// so a stall does not fling the game forward).
//
// Natively the loop runs here and returns once `step` answers false; while `minFrameSeconds`
// answers more than a frame took (no vsync), it sleeps the rest. In a browser the page's
// animation frames call `step`, so nothing ever blocks, and this returns at once: `step` must own
// everything it uses, and lives as long as the page or until it answers false.
void RunFrames(FrameStep step, std::function<double()> minFrameSeconds);

}  // namespace engine::platform
