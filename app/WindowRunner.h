#pragma once

#include <iosfwd>

#include "app/HeadlessRunner.h"

namespace Quillmarch::app {

// Plays the game in a portrait window (540 × 960, resizable) at the display's refresh with
// vsync, 60 frames a second without it, on real frame time, starting from the boot scene.
// Mouse, touch and keys drive the game; closing the window ends it. Where no window can be
// opened (no display, no GL ES 3), says so and plays headless instead. Answers the exit code.
int RunWindow(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
