#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// Where a UI element sits inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle (0,0 lower left, 1,1 upper right); with both anchors at one point the
// element's size is `sizeDelta`, otherwise the anchors stretch it and `sizeDelta` is added.
// `anchoredPosition` places the pivot relative to the anchors' reference point. Units are
// canvas units (the canvas's reference resolution); y grows upward. The object's transform
// scale applies about the pivot, so (1, -1, 1) mirrors an element vertically.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Both anchors at one point.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent's rectangle exactly.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {};
        anchoredPosition = {};
    }

    // The element's size in canvas units before any scale; never negative.
    Vec2 size() const;
    // The nearest canvas at or above this element, or null.
    Canvas* canvas() const;
    // The rectangle in canvas units, origin at the canvas's lower left, scale applied.
    Rect canvasRect() const;
    // The rectangle in screen pixels, origin at the bottom left.
    Rect screenRect() const;
    // Whether the accumulated scale mirrors the element on each axis.
    bool mirroredX() const;
    bool mirroredY() const;

    // Where the element lies in the canvas: its rectangle's centre, its accumulated scale and
    // its unscaled size. The step of the layout that children build on.
    struct Frame {
        Vec2 centerInCanvas;
        Vec2 scale{1, 1};
        Vec2 size;
    };
    Frame frame() const;

    // The RectTransform of `object`, or null.
    static RectTransform* Of(const GameObject& object);
};

}  // namespace engine
