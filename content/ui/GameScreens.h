#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch {
class TutorialController;
class UIController;
}  // namespace Quillmarch

namespace Quillmarch::content {

// The game scene's screens, on one canvas, bound to `ui`: the title screen, the in-game screen,
// the won and lost screens, the loading cover and the debug screen.
void BuildGameScreens(engine::Scene& scene, UIController& ui);
// The tutorial hint layer, bound to `tutorial`, on the game canvas under the other screens.
void BuildTutorialScreen(engine::Scene& scene, TutorialController& tutorial);

}  // namespace Quillmarch::content
