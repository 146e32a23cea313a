/*
 * Derives a graphic's drawn colour and visibility from its own fields, its enclosing canvas groups
 * and its RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::drawnColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    // Alphas multiply: 0.8 with a tint of 0.5 and a group of 0.5 gives 0.2.
    c.a *= CanvasGroup::At(gameObject()).alpha;
    return c;
}

bool Graphic::IsDrawn() const {
    const RectTransform* rect = rectTransform();
    return isActiveAndEnabled() && rect && rect->canvas();
}

}  // namespace engine
