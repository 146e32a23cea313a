/*
 * Takes a mine from armed to spent. While it is armed, each frame checks whether the next blink
 * burst is due, and a collider entering the trigger passes the layer and repeat checks before the
 * bus is asked which army it belongs to. One flag, set by the blast or by MarkSpent, ends both the
 * blinking and the triggering.
 */
#include "hazards/MinefieldScript.h"

#include <algorithm>

#include "armies/PlayerObject.h"
#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/graphics/Light.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Quillmarch {

void MinefieldScript::Awake() {
    eventManager.Take(*this);
    explosionParticles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void MinefieldScript::Start() {
    eventManager.Take(*this);
    _lastBeepTime = context().clock.time();
}

void MinefieldScript::Update() {
    if (_hasExploded) return;
    const float now = context().clock.time();
    if (now - _lastBeepTime < beepInterval) return;
    _lastBeepTime = now;
    StartRoutine(Beep());
}

// Four waits of 0.1 seconds make a burst of about 0.4 seconds, well inside the default interval of
// 1 second. The light is looked up again after each wait because it may have been destroyed
// meanwhile.
engine::Routine MinefieldScript::Beep() {
    for (int flash = 0; flash < 2; ++flash) {
        if (engine::Light* light = redLight.Get()) light->setEnabled(true);
        co_await _beepWaitFor;
        if (engine::Light* light = redLight.Get()) light->setEnabled(false);
        co_await _beepWaitFor;
    }
}

bool MinefieldScript::Qualifies(const engine::Collider& collider) const {
    const int layer = collider.gameObject().layer();
    // The range test comes first because shifting by a negative number or by 32 and more is
    // undefined. Layer 5, for example, tests the mask bit of value 32.
    return layer >= 0 && layer < 32 && (collisionMask & (1u << layer)) != 0;
}

void MinefieldScript::OnTriggerEnter(engine::Collider& other) {
    if (!Qualifies(other) || _hasExploded || _lastColliderEntered == &other) return;
    _lastColliderEntered = &other;
    Activate(other);
}

void MinefieldScript::OnTriggerExit(engine::Collider& other) {
    if (Qualifies(other) && _lastColliderEntered == &other) _lastColliderEntered.Reset();
}

void MinefieldScript::MarkSpent() {
    _hasExploded = true;
    if (engine::GameObject* mine = mineGameObject.Get()) mine->SetActive(false);
}

void MinefieldScript::Activate(engine::Collider& collider) {
    PlayerObject* found = eventManager.Ask(&EventManager::OnGetPlayerFromTransform, collider.transform().parent());
    // With no army found the mine stays armed, but the collider is already remembered and must
    // leave the trigger before it can try again.
    if (!found) return;
    engine::Handle<PlayerObject> army = found;
    _hasExploded = true;

    // The count is taken before the loop because it falls with each death. Read afresh each time,
    // 4 soldiers against a damage of 4 would end the loop after 2 deaths.
    const int count = army->GetSoldierCount();
    const int damage = _minefieldTile ? _minefieldTile->Damage() : 1;
    if (engine::ParticleSystem* explosion = explosionParticles.Get()) explosion->Play();
    if (engine::GameObject* mine = mineGameObject.Get()) mine->SetActive(false);

    // Each death takes the soldier out of the list at once, so index 0 is always the next one.
    for (int i = 0; i < std::min(count, damage) && army; ++i) {
        if (ISoldier* soldier = army->GetFirstSoldier()) soldier->OnDamage();
    }
    eventManager.Raise(&EventManager::OnShakeCamera);
    context().vibration.Vibrate(EXPLOSION_VIBRATION_MS);
}

}  // namespace Quillmarch
