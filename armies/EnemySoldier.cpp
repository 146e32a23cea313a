/*
 * Keeps an enemy soldier in the crowd around its army's centre and fills in what SoldierBase
 * leaves to each side: the shot's effects and the removal event. Init binds the army and centre
 * that FixedUpdate reads at each physics step to push or stop the body, while Start gathers the
 * parts that shooting and dying use.
 */
#include "armies/EnemySoldier.h"

#include "armies/EnemyObject.h"
#include "armies/SoldierPull.h"
#include "core/PartNames.h"

namespace Quillmarch {

void EnemySoldier::Start() {
    eventManager.Take(*this);
    animator = gameObject().GetComponent<engine::Animator>();
    LookUpParts(kRedDeathChild);
    soldierTransform = gameObject().FindChild(kRedSoldierModelChild);
    muzzleParticles.clear();
    if (const engine::GameObject* muzzle = muzzleTransform.Get()) {
        for (engine::ParticleSystem* effect : muzzle->GetComponentsInChildren<engine::ParticleSystem>()) {
            muzzleParticles.emplace_back(effect);
        }
    }
    // From here on every change of the lock also switches resting: on while unlocked, off while
    // locked on a target.
    RestWhileUnlocked();
}

EnemyObject* EnemySoldier::Army() const { return _enemyObject.Get(); }

void EnemySoldier::Init(EnemyObject* obj, engine::Transform* center) {
    // Ignored on a dead soldier, since SetState never leaves Dead; the centre and army are bound
    // regardless.
    SetState(SoldierState::Idle);
    enemyCenter = center ? &center->gameObject() : nullptr;
    _enemyObject = obj;
}

// Unlike a player soldier, a dead one is still held in place until it is gone.
void EnemySoldier::FixedUpdate() {
    const engine::GameObject* center = enemyCenter.Get();
    if (!center) return;
    const EnemyObject* army = _enemyObject.Get();
    // Only bodies take up room, so the reserve is left out; a soldier without an army is a crowd
    // of one.
    const float place = CrowdPlace(army ? army->BodyCount() : 1);
    const SoldierPull pull = EnemyPull(transform().position(), center->transform().position(), Settings(), place);
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    if (pull.kind == SoldierPull::Kind::Force) {
        body->AddForce(pull.vector, pull.wakes);
    } else if (pull.kind == SoldierPull::Kind::Stop) {
        body->setVelocity({});
    }
}

void EnemySoldier::PlayMuzzle() {
    for (const auto& effect : muzzleParticles) {
        if (engine::ParticleSystem* e = effect.Get()) e->Play(false);
    }
}

void EnemySoldier::RaiseRemoval() { Bus().Raise(&EventManager::OnRemoveEnemySoldier, _enemyObject.Get(), this); }

}  // namespace Quillmarch
