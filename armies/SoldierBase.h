#pragma once

#include <memory>
#include <string_view>

#include "armies/ISoldier.h"
#include "armies/SoldierSettings.h"
#include "core/BusLink.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RestingWatchers.h"
#include "engine/tween/TweenHandle.h"

namespace Quillmarch {

// The design both soldier classes share: state, turning toward a target and keeping locked on
// it, firing, dying with a shrink and a released particle burst. The sides differ in their army,
// the pull toward their centre, the muzzle effects and the removal event they raise.
class SoldierBase : public ISoldier {
public:
    BusLink eventManager;
    // The model the death animation shrinks.
    engine::Handle<engine::GameObject> soldierTransform;
    // The "MuzzleFlash" child; kept, not otherwise read.
    engine::Handle<engine::GameObject> muzzleTransform;
    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::ParticleSystem> tracerParticles;
    engine::Handle<engine::ParticleSystem> deathParticles;
    // Shared by every soldier; the defaults apply when none is given.
    std::shared_ptr<const SoldierSettings> settings;

    SoldierState GetState() const override { return _state; }
    bool CompareState(SoldierState state) const { return _state == state; }
    void OnDamage() override;
    void Fire() override;
    void SetTarget(ISoldier* target) override;
    ISoldier* GetTarget() const override { return _soldierTarget.Get(); }
    // Starts the turn toward `position`; once it is done the soldier keeps facing its target.
    void RotateTowardsTarget(engine::Vec3 position);
    // Whether the soldier snaps its facing to its target every frame.
    bool IsLockedToTarget() const { return _isLockedToTarget; }
    // Ends the rest of `watcher` when this soldier dies, so that a look waiting for that may rest.
    void EndRestOnDeath(engine::Component& watcher);

protected:
    // Every state change goes through here: nothing leaves Dead.
    void SetState(SoldierState state);
    const SoldierSettings& Settings() const;
    // The bus, also for a soldier damaged before its start-up lookup.
    const BusLink& Bus();
    // Looks up the body and the children both sides share; `deathChild` names the death effect.
    void LookUpParts(std::string_view deathChild);
    // Keeps facing a living target; stops tracking a dead or missing one.
    void LockStep();
    // For a side whose only work each frame is keeping its facing locked (the enemy's): its
    // updates then rest while no lock holds.
    void RestWhileUnlocked();

    void Update() override;
    void OnDestroy() override;

    virtual void PlayMuzzle() = 0;
    // Tells the soldier's army that it died.
    virtual void RaiseRemoval() = 0;

private:
    void BeginDeathAnimation();
    void ReleaseDeathEffect();
    void SetLocked(bool locked);

    SoldierState _state = SoldierState::None;
    engine::Handle<ISoldier> _soldierTarget;
    engine::TweenHandle _deathSequence;
    engine::RestingWatchers _deathWatchers;
    bool _isLockedToTarget = false;
    bool _restsWhileUnlocked = false;
};

// The first particle effect on `child` of `object` or below it; null when either is missing.
engine::ParticleSystem* FirstEffectBelow(const engine::GameObject& object, std::string_view child);

}  // namespace Quillmarch
