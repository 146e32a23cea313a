#pragma once

#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {

class DrawList;

// What the renderer draws with a drawable component; cameras and canvases are listed too, so that
// finding them does not walk the whole scene every frame.
enum class DrawKind { Mesh, Sprite, Label, Particles, Light, Camera, Canvas };
inline constexpr std::size_t kDrawKinds = 7;

// A component the renderer draws. It joins its scene's draw list when it becomes enabled and
// active and leaves it when it stops being so, as colliders join the physics world, so the
// renderer looks only at what is there to draw.
class Drawable : public Component {
public:
    explicit Drawable(DrawKind kind) : _kind(kind) {}
    ~Drawable() override;
    DrawKind drawKind() const { return _kind; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawList;
    DrawKind _kind;
    DrawList* _list = nullptr;
    std::size_t _slot = 0;
};

}  // namespace engine
