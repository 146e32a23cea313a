#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// Undo's controls, for the UndoController made earlier in the scene: a button beside the small
// restart button, one beside "Restart" on the lost screen, Z and Backspace on a keyboard, the
// moves against par under the level label, and the stars and moves of a win on the won screen.
void AddUndoControls(engine::Scene& scene);

}  // namespace Quillmarch::content
