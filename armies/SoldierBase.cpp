/*
 * Carries a soldier of either side through aiming, shooting and dying. SetTarget starts a timed
 * turn, whose completion locks the aim; Update then keeps the soldier facing its target until that
 * target is dead or gone. Fire calls the target's OnDamage directly, which marks it dead, raises
 * the removal and starts a tween sequence that frees the death effect, shrinks the model and
 * destroys the object. Parts are held by handle, and a missing one skips its step.
 */
#include "armies/SoldierBase.h"

#include "core/PartNames.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

namespace {
constexpr float kDeathShrinkSeconds = 0.3f;
constexpr float kReleasedEffectScale = 0.35f;
}  // namespace

engine::Vec3 ISoldier::GetPosition() const { return transform().position(); }

engine::ParticleSystem* FirstEffectBelow(const engine::GameObject& object, std::string_view child) {
    const engine::GameObject* found = object.FindChild(child);
    return found ? found->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
}

void SoldierBase::SetState(SoldierState state) {
    // Dead is final: later Idle or Moving writes, such as those from walking, are dropped, and the
    // watchers' rests are ended just once.
    if (_state == SoldierState::Dead) return;
    _state = state;
    if (state == SoldierState::Dead) _deathWatchers.EndRests();
}

void SoldierBase::EndRestOnDeath(engine::Component& watcher) { _deathWatchers.Add(watcher); }

const SoldierSettings& SoldierBase::Settings() const {
    static const SoldierSettings defaults;
    return settings ? *settings : defaults;
}

const BusLink& SoldierBase::Bus() {
    // Takes the link on first use, so a soldier hit before its Start has run can still raise its
    // removal.
    if (!eventManager) eventManager.Take(*this);
    return eventManager;
}

void SoldierBase::LookUpParts(std::string_view deathChild) {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    muzzleTransform = gameObject().FindChild(kMuzzleFlashChild);
    tracerParticles = FirstEffectBelow(gameObject(), kBulletTracerChild);
    deathParticles = FirstEffectBelow(gameObject(), deathChild);
}

void SoldierBase::SetTarget(ISoldier* target) {
    _soldierTarget = target;
    // A null target starts no turn; a lock still held is released by the next LockStep.
    if (target) RotateTowardsTarget(target->GetPosition());
}

void SoldierBase::RotateTowardsTarget(engine::Vec3 position) {
    // Unlocked first, or Update would snap the soldier to the target while the tween is still
    // turning it.
    SetLocked(false);
    scene().tweens().KillTarget(transform());
    const engine::Handle<SoldierBase> self(this);
    engine::LookAtFlat(transform(), position, Settings().rotateToDuration).OnComplete([self] {
        if (!self) return;
        self->SetLocked(true);
        // Faces the target where it is now, as the turn aimed at where it stood when the turn
        // began; if it died meanwhile, this unlocks again.
        self->LockStep();
    });
}

void SoldierBase::LockStep() {
    ISoldier* target = _soldierTarget.Get();
    if (target && target->IsAlive()) {
        transform().LookAtFlat(target->GetPosition());
    } else {
        SetLocked(false);
    }
}

void SoldierBase::SetLocked(bool locked) {
    _isLockedToTarget = locked;
    if (_restsWhileUnlocked) SetResting(!locked);
}

void SoldierBase::RestWhileUnlocked() {
    _restsWhileUnlocked = true;
    // Applied at once as well, because a target may have been set and locked before this call.
    SetResting(!_isLockedToTarget);
}

void SoldierBase::Update() {
    if (_isLockedToTarget) LockStep();
}

// The shooter's own state is not tested: in a battle's last exchange a soldier that was just
// killed still returns fire.
void SoldierBase::Fire() {
    ISoldier* target = _soldierTarget.Get();
    if (!target || !target->IsAlive()) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Fire");
    PlayMuzzle();
    if (engine::ParticleSystem* tracer = tracerParticles.Get()) tracer->Play();
    target->OnDamage();
}

void SoldierBase::OnDamage() {
    // A second hit on the same soldier ends here, so its removal is raised once and one death
    // sequence runs.
    if (_state == SoldierState::Dead) return;
    // Comes before the raise, so listeners that ask IsAlive already get false.
    SetState(SoldierState::Dead);
    // Its crowd, resting against it, wakes with it to close the gap.
    if (engine::Rigidbody* body = rb.Get()) body->WakeUp();
    // The army drops this soldier, and may remove itself, inside this raise.
    RaiseRemoval();
    BeginDeathAnimation();
}

void SoldierBase::BeginDeathAnimation() {
    _deathSequence.Kill();
    engine::Sequence& death = scene().tweens().CreateSequence();
    const engine::Handle<SoldierBase> self(this);
    death.AppendCallback([self] {
        if (self) self->ReleaseDeathEffect();
    });
    if (engine::GameObject* model = soldierTransform.Get()) {
        death.Append(engine::ScaleTo(model->transform(), 0.0f, kDeathShrinkSeconds).SetEase(engine::Ease::InBack));
    } else {
        // Without a model the sequence waits the same 0.3 seconds, so the object is destroyed no
        // sooner than one that shrinks.
        death.AppendInterval(kDeathShrinkSeconds);
    }
    // Held by handle because the object can be destroyed by other means before the sequence
    // completes.
    const engine::Handle<engine::GameObject> object(&gameObject());
    death.OnComplete([object] {
        if (object) object->scene().Destroy(*object);
    });
    _deathSequence = death;
}

// The burst stays where the soldier died, in the scene, after the soldier is gone.
void SoldierBase::ReleaseDeathEffect() {
    engine::ParticleSystem* effect = deathParticles.Get();
    if (!effect) return;
    effect->transform().SetParent(nullptr, true);
    // Set after detaching: with no parent the local scale is the world scale, so the burst is 0.35
    // on each axis whatever scale the soldier had.
    effect->transform().setLocalScale(engine::Vec3::One() * kReleasedEffectScale);
    effect->Play();
}

// Stops the turn, the model's shrinking and the death sequence, so that no tween goes on working
// on transforms that are being destroyed.
void SoldierBase::OnDestroy() {
    engine::TweenEngine& tweens = scene().tweens();
    tweens.KillTarget(transform());
    if (engine::GameObject* model = soldierTransform.Get()) tweens.KillTarget(model->transform());
    _deathSequence.Kill();
}

}  // namespace Quillmarch
