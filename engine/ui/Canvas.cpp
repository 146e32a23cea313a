#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/GameObject.h"

namespace engine {

float Canvas::scaleFactor() const {
    const Screen& screen = context().screen;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
    const float fitted = std::min(static_cast<float>(screen.width) / referenceResolution.x,
                                  static_cast<float>(screen.height) / referenceResolution.y);
    // A small phone held sideways would shrink every button below a thumb's reach: the reference
    // area then runs past the screen's edges rather than the buttons shrinking.
    constexpr float kTouchDp = 48;
    if (minTouchUnits <= 0 || screen.pixelsPerDp <= 0) return fitted;
    return std::max(fitted, kTouchDp * screen.pixelsPerDp / minTouchUnits);
}

Vec2 Canvas::size() const {
    const Screen& screen = context().screen;
    return Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)} / scaleFactor();
}

namespace {

void Visit(GameObject& object, const std::function<void(GameObject&)>& visit) {
    // Returning before the loop hides the whole subtree.
    if (!object.activeSelf()) return;
    visit(object);
    for (GameObject* child : object.children()) Visit(*child, visit);
}

}  // namespace

void Canvas::VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const {
    if (!gameObject().activeInHierarchy()) return;
    Visit(gameObject(), visit);
}

}  // namespace engine
