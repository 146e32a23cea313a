#pragma once

namespace engine {
class GameObject;
}

namespace Quillmarch {
class PlayerInput;
}

namespace Quillmarch::content {

// Four arrow buttons in the lower right corner of the in-game screen, for players who cannot
// swipe: each moves the armies as a swipe that way would. Made hidden; the settings show it.
engine::GameObject& BuildArrowPad(engine::GameObject& inGameScreen, PlayerInput& input);

}  // namespace Quillmarch::content
