/*
 * Runs an outline's life through tweens: a player outline is coloured in Start, pops in and then
 * flashes, and a swipe ends both and fades it to nothing. The handles hold the pop-in and the
 * flashing so that each can be stopped, while the final fade is reached only through its target,
 * the renderer. The object is deactivated at the end, not destroyed.
 */
#include "hazards/FlashingTileScript.h"

#include "core/EventManager.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

void FlashingTileScript::Awake() {
    eventManager.Take(*this);
    graphicsRenderer = gameObject().GetComponent<engine::Renderer>();
    SubscribeToEvents();
}

void FlashingTileScript::OnDestroy() {
    _flashSequence.Kill();
    _resizeSequence.Kill();
    // Stops a fade-out still running, which neither handle holds; its callbacks use this object
    // and the renderer.
    if (engine::Renderer* renderer = graphicsRenderer.Get()) scene().tweens().KillTarget(*renderer);
    eventManager.EndSubscriptions();
}

void FlashingTileScript::SubscribeToEvents() {
    eventManager.On(&EventManager::OnStartGame, this, &FlashingTileScript::StartResize);
    eventManager.On(&EventManager::OnMoveAllInDirection, this, &FlashingTileScript::StopSequence);
}

engine::Material* FlashingTileScript::OutlineMaterial() const {
    engine::Renderer* renderer = graphicsRenderer.Get();
    return renderer ? &renderer->material : nullptr;
}

void FlashingTileScript::Start() {
    engine::Material* material = OutlineMaterial();
    if (!material || !isPlayer) return;
    // A last finished level of 3 still gives the tutorial colour, 4 the default one.
    const bool pastTutorial = eventManager.Ask(&EventManager::OnGetLastLevelFinished) >= DEFAULT_COLOR_FROM_LEVEL;
    material->color = pastTutorial ? outlineDefaultColor : outlineTutorialColor;
}

void FlashingTileScript::StartResize() {
    if (!isPlayer) return;
    _resizeSequence.Kill();
    // Shrinks from the larger tween size to the default; OutBack carries it slightly past the end
    // size before it settles.
    engine::Sequence& popIn = scene().tweens().CreateSequence();
    popIn
        .Append(engine::ScaleTo(transform(), outlineDefaultSize, resizeDuration)
                    .From(outlineTweenSize)
                    .SetEase(engine::Ease::OutBack))
        .OnComplete([this] { StartFlashing(); });
    _resizeSequence = popIn;
}

engine::ValueTween<float>& FlashingTileScript::FadeTo(float alpha, float duration) {
    engine::Renderer& renderer = *graphicsRenderer;
    return scene().tweens().To<float>(
        renderer, [&renderer] { return renderer.material.color.a; },
        [&renderer](float a) { renderer.material.color.a = a; }, alpha, duration);
}

void FlashingTileScript::StartFlashing() {
    if (!isFlashing || !OutlineMaterial()) return;
    _flashSequence.Kill();
    // An interval of 2 seconds fades from 1 to 0.3 in one second and back in the next. The loop
    // ends at the alpha it starts from, so restarting shows no jump.
    const float half = flashInterval * 0.5f;
    engine::Sequence& flash = scene().tweens().CreateSequence();
    flash.Append(FadeTo(flashEndTransparency, half).From(1.0f))
        .Append(FadeTo(1.0f, half))
        .SetLoops(-1, engine::LoopType::Restart);
    _flashSequence = flash;
}

void FlashingTileScript::StopSequence(engine::Vec2 /*dir*/) {
    _flashSequence.Kill();
    _resizeSequence.Kill();
    FadeOut();
}

void FlashingTileScript::FadeOut() {
    engine::Renderer* renderer = graphicsRenderer.Get();
    if (!renderer) {
        // With no renderer there is nothing to fade, so the outline hides at once.
        gameObject().SetActive(false);
        return;
    }
    // A swipe during the fade-out replaces it with a new one of full length, from the alpha
    // reached so far.
    scene().tweens().KillTarget(*renderer);
    FadeTo(0.0f, FADE_OUT_DURATION).OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace Quillmarch
