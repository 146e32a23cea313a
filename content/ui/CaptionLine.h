#pragma once

namespace engine {
class Scene;
}

namespace Quillmarch::content {

// The caption of a level's new mechanic: a CaptionController and its line over the board, in
// the tutorial's lettering.
void AddCaption(engine::Scene& scene);

}  // namespace Quillmarch::content
