/*
 * Plays a soldier's fall once: a sound and a brief whitening of its meshes. Start records each
 * mesh's own colour and emission, then rests until the soldier's death wakes it; Update lights the
 * meshes, counts the flash down, has Restore put the recorded values back and rests again.
 */
#include "content/looks/HitFeedback.h"

#include "armies/SoldierBase.h"
#include "content/looks/GameSounds.h"
#include "engine/Context.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch::content {

void HitFeedback::Start() {
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        _parts.push_back({r, r->material.color, r->material.emission});
    }
    // Nothing to do until the soldier falls, and it says when.
    if (SoldierBase* s = soldier.Get(); s && !s->CompareState(SoldierState::Dead)) {
        s->EndRestOnDeath(*this);
        SetResting(true);
    }
}

void HitFeedback::Update() {
    const SoldierBase* s = soldier.Get();
    if (s && s->CompareState(SoldierState::Dead) && !_fallen) {
        _fallen = true;
        PlaySound(context(), GameSound::Fall);
        // With no flash started, the next Update goes straight to resting.
        if (context().comfort.reduceMotion) return;
        _flashLeft = flashSeconds;
        for (Lit& part : _parts) {
            if (engine::MeshRenderer* r = part.renderer.Get()) {
                r->material.color = engine::Color::Lerp(part.color, engine::Color::White(), 0.8f);
                r->material.emission = 0.9f;
            }
        }
        // Leaves before the countdown, so the flash's first frame is not shortened by that frame's
        // time.
        return;
    }
    if (_flashLeft > 0) {
        _flashLeft -= context().clock.deltaTime();
        if (_flashLeft <= 0) Restore();
    }
    if (_fallen && _flashLeft <= 0) SetResting(true);  // a soldier falls once
}

void HitFeedback::Restore() {
    for (Lit& part : _parts) {
        if (engine::MeshRenderer* r = part.renderer.Get()) {
            r->material.color = part.color;
            r->material.emission = part.emission;
        }
    }
}

}  // namespace Quillmarch::content
