#pragma once

#include "core/BusLink.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {
class Renderer;
struct Material;
}  // namespace engine

namespace Quillmarch {

// The outline under an army's start cell. A player outline takes its colour from the player's
// progress, pops in when the game starts and flashes until the first swipe; every outline fades
// away on that swipe.
class FlashingTileScript final : public engine::Component {
public:
    static constexpr float FADE_OUT_DURATION = 0.3f;
    // From this last finished level on, the start cells take the default colour.
    static constexpr int DEFAULT_COLOR_FROM_LEVEL = 4;

    BusLink eventManager;
    // The renderer on the outline's own object; its material is the one that fades.
    engine::Handle<engine::Renderer> graphicsRenderer;
    bool isFlashing = true;
    // True on the player outline template.
    bool isPlayer = false;
    // Seconds of one flash, down and back up.
    float flashInterval = 2.0f;
    float resizeDuration = 0.5f;
    float flashEndTransparency = 0.3f;
    engine::Color outlineDefaultColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color outlineTutorialColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Vec3 outlineDefaultSize{0.1f, 0.1f, 0.1f};
    engine::Vec3 outlineTweenSize{0.4f, 0.1f, 0.4f};

    // On OnStartGame: a player outline pops in, then flashes.
    void StartResize();
    // On every swipe: stops the pop-in and the flashing and fades the outline away.
    void StopSequence(engine::Vec2 dir);

    const engine::TweenHandle& FlashSequence() const { return _flashSequence; }
    const engine::TweenHandle& ResizeSequence() const { return _resizeSequence; }

protected:
    // Takes the bus and the renderer and subscribes.
    void Awake() override;
    // Colours a player outline from the last finished level.
    void Start() override;
    void OnDestroy() override;

private:
    void StartFlashing();
    void FadeOut();
    engine::Material* OutlineMaterial() const;
    // A fade of the material's alpha, tied to the renderer so that it can be stopped with it.
    engine::ValueTween<float>& FadeTo(float alpha, float duration);

    engine::TweenHandle _flashSequence;
    engine::TweenHandle _resizeSequence;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
