/*
 * Computes layout on demand and caches nothing. frame() recurses up through the parents until it
 * reaches a canvas or an object without a RectTransform, then each level builds its frame from its
 * parent's. The rectangles and mirror flags all derive from that frame, so a change to an ancestor
 * shows at the next call, and the cost of a call grows with depth.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

RectTransform::Frame RectTransform::frame() const {
    // A canvas's own element is the whole canvas, whatever its fields say.
    if (const Canvas* c = gameObject().GetComponent<Canvas>()) {
        const Vec2 s = c->size();
        return {s * 0.5f, {1, 1}, s};
    }
    std::optional<Frame> parentFrame;
    if (const GameObject* p = gameObject().parent()) {
        if (const RectTransform* pr = Of(*p)) {
            parentFrame = pr->frame();
        } else if (const Canvas* c = p->GetComponent<Canvas>()) {
            const Vec2 s = c->size();
            parentFrame = Frame{s * 0.5f, {1, 1}, s};
        }
    }
    // Without a parent frame the layout starts from zero size at the origin, so anchors add
    // nothing and the size is just `sizeDelta`, kept at zero or above.
    const Frame parent = parentFrame.value_or(Frame{});
    const Vec2 ps = parent.size;
    // An element squeezed below nothing (an inset child of a shrunk parent) is empty, not inside out.
    const Vec2 mySize{std::max(0.0f, ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x),
                      std::max(0.0f, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y)};
    // The pivot in the parent's unscaled space, measured from the parent's centre.
    const Vec2 anchorLo{ps.x * (anchorMin.x - 0.5f), ps.y * (anchorMin.y - 0.5f)};
    const Vec2 anchorHi{ps.x * (anchorMax.x - 0.5f), ps.y * (anchorMax.y - 0.5f)};
    // In a parent 1000 wide, anchors 0 and 1 lie at -500 and 500; a pivot of 0.25 then sits at
    // -250 plus `anchoredPosition.x`.
    const Vec2 pivotLocal{anchorLo.x + (anchorHi.x - anchorLo.x) * pivot.x + anchoredPosition.x,
                          anchorLo.y + (anchorHi.y - anchorLo.y) * pivot.y + anchoredPosition.y};
    // Only the parent's scale applies here, so scaling the element itself leaves its pivot in
    // place.
    const Vec2 pivotInCanvas{parent.centerInCanvas.x + parent.scale.x * pivotLocal.x,
                             parent.centerInCanvas.y + parent.scale.y * pivotLocal.y};
    // The own scale applies about the pivot.
    const Vec3 own = transform().localScale();
    const Vec2 scale{parent.scale.x * own.x, parent.scale.y * own.y};
    // For width 100 and pivot 0 the centre is 50 to the right; a scale of -1 puts it 50 to the
    // left, flipping the element over its pivot.
    const Vec2 pivotToCentre{mySize.x * (0.5f - pivot.x), mySize.y * (0.5f - pivot.y)};
    return {pivotInCanvas + Vec2{scale.x * pivotToCentre.x, scale.y * pivotToCentre.y}, scale, mySize};
}

Vec2 RectTransform::size() const { return frame().size; }

Rect RectTransform::canvasRect() const {
    const Frame f = frame();
    const Vec2 half{f.size.x * 0.5f * f.scale.x, f.size.y * 0.5f * f.scale.y};
    // A negative scale swaps the corners; FromCorners sorts them, so the width and height never
    // come out negative.
    return Rect::FromCorners(f.centerInCanvas - half, f.centerInCanvas + half);
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    return c ? c->CanvasToScreen(r) : r;
}

bool RectTransform::mirroredX() const { return frame().scale.x < 0; }
bool RectTransform::mirroredY() const { return frame().scale.y < 0; }

}  // namespace engine
