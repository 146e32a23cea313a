/*
 * Builds tweens from a getter, a setter, an end value and a duration. The two lambdas hold the
 * component by reference, and the same component is passed as the tween's target, which ties the
 * tween to it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Writes the alpha alone, so red, green and blue can be changed meanwhile.
ValueTween<float>& FadeTo(Graphic& graphic, float alpha, float duration) {
    return graphic.scene().tweens().To<float>(
        graphic, [&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; }, alpha, duration);
}

// Writes all four channels, so it competes with a FadeTo on the same graphic for the alpha.
ValueTween<Color>& ColorTo(Graphic& graphic, Color color, float duration) {
    return graphic.scene().tweens().To<Color>(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, color, duration);
}

ValueTween<float>& FadeTo(CanvasGroup& group, float alpha, float duration) {
    return group.scene().tweens().To<float>(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

ValueTween<Vec2>& SizeTo(RectTransform& rect, Vec2 size, float duration) {
    return rect.scene().tweens().To<Vec2>(
        rect, [&rect] { return rect.sizeDelta; }, [&rect](Vec2 s) { rect.sizeDelta = s; }, size, duration);
}

ValueTween<Vec2>& AnchorPosTo(RectTransform& rect, Vec2 anchoredPosition, float duration) {
    return rect.scene().tweens().To<Vec2>(
        rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vec2 p) { rect.anchoredPosition = p; },
        anchoredPosition, duration);
}

}  // namespace engine
