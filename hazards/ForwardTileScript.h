#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Renderer;
}

namespace Quillmarch {

// Scrolls the arrow texture of a booster tile so that the arrows run along the tile's local +Z,
// which the tile map turns to the booster's direction.
class ForwardTileScript final : public engine::Component {
public:
    // The renderer whose main texture scrolls.
    engine::Handle<engine::Renderer> mainRenderer;
    // Texture units per second.
    float scrollSpeed = 0.8f;

protected:
    void Update() override;

private:
    void ScrollTexture();
};

}  // namespace Quillmarch
