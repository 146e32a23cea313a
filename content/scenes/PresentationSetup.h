#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// The game scene's presentation: the camera rig with its pointer trail, the camera, UI and
// tutorial controllers in that order, and their screens. The swipe input, made earlier, is
// given the rig to tilt and the trail to move.
void AddPresentation(engine::Scene& scene);

}  // namespace Quillmarch::content
