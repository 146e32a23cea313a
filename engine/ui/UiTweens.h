#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI elements, played by their scene's TweenEngine. Each targets the component it
// changes, so `scene.tweens().KillTarget(image)` stops the image's fades and nothing else.
//
//     FadeTo(cover, 0.0f, 0.2f).OnComplete([this] { _covered = false; });
//     SizeTo(banner, {135, 135}, 0.3f).SetEase(Ease::OutBack);

ValueTween<float>& FadeTo(Graphic& graphic, float alpha, float duration);
ValueTween<Color>& ColorTo(Graphic& graphic, Color color, float duration);
ValueTween<float>& FadeTo(CanvasGroup& group, float alpha, float duration);
// Tweens `sizeDelta`, the size of an element with a point anchor.
ValueTween<Vec2>& SizeTo(RectTransform& rect, Vec2 size, float duration);
ValueTween<Vec2>& AnchorPosTo(RectTransform& rect, Vec2 anchoredPosition, float duration);

}  // namespace engine
