#pragma once

#include "engine/scene/Component.h"

namespace Quillmarch::content {

// Darkens every other floor tile a little, like a board's squares, from where the tile stands
// once it is placed: templates cannot know their cell.
class CheckerShade final : public engine::Component {
public:
    float darken = 0.05f;

protected:
    void Start() override;
};

}  // namespace Quillmarch::content
