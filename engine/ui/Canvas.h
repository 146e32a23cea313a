#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Drawable.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// The root of a UI tree, drawn over the 3D view. Elements are laid out in canvas units: the
// reference resolution scaled to the screen so that the whole reference area stays visible at
// any window shape (the shorter side decides), but never so small that `minTouchUnits` spans
// less than 48 dp where the screen's density is known. Canvases with a higher `sortingOrder` are
// drawn later and hit first.
class Canvas final : public Drawable {
public:
    Canvas() : Drawable(DrawKind::Canvas) {}

    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;
    // The smallest pressable side, in canvas units, kept at 48 dp or more on the screen; 0: no floor.
    float minTouchUnits = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own size in canvas units: the screen divided by the scale factor.
    Vec2 size() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
    Rect CanvasToScreen(Rect r) const {
        const float s = scaleFactor();
        return {r.x * s, r.y * s, r.width * s, r.height * s};
    }

    // Visits the active objects of this canvas's tree depth first, parents before children and
    // siblings in order: the order in which they are drawn.
    void VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const;
};

}  // namespace engine
