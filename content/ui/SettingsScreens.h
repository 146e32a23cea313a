#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch {
class PauseOverlay;
class SettingsController;
class UIController;
}  // namespace Quillmarch

namespace Quillmarch::content {

// The pause screen with its "Resume" button and a gear, the settings panel the gears open, and a
// gear on the title screen; on a canvas over the game's screens, under the advert service's.
void BuildSettingsScreens(engine::Scene& scene, UIController& ui, SettingsController& settings, PauseOverlay& pause);

}  // namespace Quillmarch::content
