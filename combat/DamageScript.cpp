/*
 * Kills player soldiers that enter the trigger, then sets off the effects gathered in Start.
 * Soldiers that are dead or still unassigned pass without harm or sparks.
 */
#include "combat/DamageScript.h"

#include "armies/PlayerSoldier.h"
#include "core/LayerNames.h"
#include "engine/Context.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch {

void DamageScript::Awake() { _playerSoldiersLayer = context().layers.NameToLayer(kPlayerSoldiersLayer); }

void DamageScript::Start() {
    _sparks.clear();
    for (engine::ParticleSystem* effect : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        _sparks.emplace_back(effect);
    }
}

void DamageScript::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.layer() != _playerSoldiersLayer) return;
    PlayerSoldier* soldier = object.GetComponent<PlayerSoldier>();
    if (!soldier || !soldier->IsAlive() || soldier->CompareState(SoldierState::Unassigned)) return;
    soldier->OnDamage();
    EmitSparks();
}

void DamageScript::EmitSparks() {
    for (const auto& handle : _sparks) {
        engine::ParticleSystem* effect = handle.Get();
        if (!effect) continue;
        // One effect still emitting ends the whole pass: with three effects and the second still
        // busy, the first is played and the third is not reached. Effects destroyed since Start
        // are skipped.
        if (effect->isEmitting()) return;
        effect->Play(false);
    }
}

}  // namespace Quillmarch
