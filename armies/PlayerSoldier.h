#pragma once

#include "armies/SoldierBase.h"

namespace Quillmarch {

class PlayerObject;

// A soldier of a player army, or a grey one waiting at an `Add` power-up until an army collects
// it. It walks after its centre by physics and plays its walking animation from its speed.
class PlayerSoldier final : public SoldierBase {
public:
    static constexpr float MIN_WALKING_SPEED = 0.5f;

    // The army's centre, or the power-up's centre while unassigned.
    engine::Handle<engine::GameObject> playerCenter;
    // The single effect on the "MuzzleFlash" child.
    engine::Handle<engine::ParticleSystem> muzzleParticles;
    // "BlueSoldierModel", shown in an army, and "GreySoldierModel", shown while unassigned. The
    // template sets both, since InitUnassigned runs before the start-up lookup.
    engine::Handle<engine::GameObject> blueSoldierModel;
    engine::Handle<engine::GameObject> unassignedSoldierModel;

    // Adopted by an army: bound to it and its centre; an unassigned soldier turns blue.
    void Init(PlayerObject* obj, engine::Transform* center);
    // Created at a power-up: grey, gathering around the power-up's `center` with `crowd` soldiers in all.
    void InitUnassigned(engine::Transform* center, int crowd = 1);
    // Turns to face `dir` (the army's move) about the vertical axis.
    void RotateTo(engine::Vec3 dir);
    PlayerObject* Army() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void PlayMuzzle() override;
    void RaiseRemoval() override;

private:
    void ApplySoldierModel();
    void AnimateWalking();
    engine::Vec3 CenterPosition() const;

    engine::Handle<PlayerObject> _playerObject;
    engine::Vec3 _lastPlayerCenterPos{};
    // Soldiers waiting at the same power-up, this one included; an army counts its own.
    int _unassignedCrowd = 1;
};

}  // namespace Quillmarch
