#include "hazards/ForwardTileScript.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/graphics/Renderer.h"

namespace Quillmarch {

void ForwardTileScript::Update() { ScrollTexture(); }

void ForwardTileScript::ScrollTexture() {
    engine::Renderer* renderer = mainRenderer.Get();
    if (!renderer) return;
    engine::Vec2& offset = renderer->material.mainTextureOffset;
    // The texture repeats every whole unit, so wrapping keeps the offset small without a jump.
    offset.y = std::fmod(offset.y - scrollSpeed * context().clock.deltaTime(), 1.0f);
}

}  // namespace Quillmarch
