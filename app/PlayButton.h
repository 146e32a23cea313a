#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Quillmarch::app {

// Presses the title screen's "Play" button the way a player does: waits for the opening fade
// to end, then taps the button's centre through the scripted pointer, and runs frames until the
// level has started. Answers false with the reason when there is no button or the level does
// not start within `maxSeconds` of game time.
bool PressPlayButton(engine::Engine& engine, float frameSeconds, float maxSeconds, std::string& problem);

}  // namespace Quillmarch::app
