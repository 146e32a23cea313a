/*
 * Moves a player's soldier after a centre that can itself travel, and switches it between the
 * waiting grey look and the army's blue one. Init and InitUnassigned set the centre and its last
 * known position; each FixedUpdate turns the two positions into a stop, jump, force or rest, then
 * stores the centre for the next step. Update derives Idle and Moving from the body's speed before
 * the base keeps the aim.
 */
#include "armies/PlayerSoldier.h"

#include <cmath>
#include <numbers>

#include "armies/PlayerObject.h"
#include "armies/SoldierPull.h"
#include "core/PartNames.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace Quillmarch {

void PlayerSoldier::Awake() { eventManager.Take(*this); }

void PlayerSoldier::Start() {
    LookUpParts(kBlueDeathChild);
    muzzleParticles = muzzleTransform ? muzzleTransform->GetComponent<engine::ParticleSystem>() : nullptr;
    blueSoldierModel = gameObject().FindChild(kBlueSoldierModelChild);
    unassignedSoldierModel = gameObject().FindChild(kGreySoldierModelChild);
    // The base's death animation shrinks soldierTransform, so it names the model shown in an army.
    soldierTransform = blueSoldierModel;
}

PlayerObject* PlayerSoldier::Army() const { return _playerObject.Get(); }

engine::Vec3 PlayerSoldier::CenterPosition() const {
    const engine::GameObject* center = playerCenter.Get();
    return center ? center->transform().position() : engine::Vec3{};
}

void PlayerSoldier::Init(PlayerObject* obj, engine::Transform* center) {
    if (GetState() != SoldierState::Dead) {
        // Read before SetState overwrites it: only a soldier that was grey needs its model
        // switched.
        const SoldierState previous = GetState();
        SetState(SoldierState::Idle);
        if (previous == SoldierState::Unassigned) ApplySoldierModel();
    }
    playerCenter = center ? &center->gameObject() : nullptr;
    _playerObject = obj;
    // Without this the next step would hand PlayerPull the gap between the old and the new centre
    // as if the centre had travelled it.
    _lastPlayerCenterPos = CenterPosition();
}

void PlayerSoldier::InitUnassigned(engine::Transform* center, int crowd) {
    _unassignedCrowd = crowd;
    SetState(SoldierState::Unassigned);
    // Follows SetState because the model is chosen from the current state.
    ApplySoldierModel();
    if (engine::Animator* a = animator.Get()) a->SetBool("Unassigned", true);
    playerCenter = center ? &center->gameObject() : nullptr;
    _lastPlayerCenterPos = CenterPosition();
}

void PlayerSoldier::ApplySoldierModel() {
    const bool unassigned = GetState() == SoldierState::Unassigned;
    if (engine::GameObject* blue = blueSoldierModel.Get()) blue->SetActive(!unassigned);
    if (engine::GameObject* grey = unassignedSoldierModel.Get()) grey->SetActive(unassigned);
    if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>()) {
        sprite->material.color = unassigned ? Settings().unassignedColor : Settings().defaultColor;
    }
}

void PlayerSoldier::RotateTo(engine::Vec3 dir) {
    // Yaw in degrees, 0 along +z: a move of (1, 0, 0) gives atan2(1, 0) = 90, and (0, 0, -1) gives
    // 180.
    const float yaw = std::atan2(dir.x, dir.z) * 180.0f / std::numbers::pi_v<float>;
    // Also cancels a running turn toward a target, whose lock then never engages.
    scene().tweens().KillTarget(transform());
    engine::RotateTo(transform(), {0, yaw, 0}, Settings().rotateToDuration);
}

void PlayerSoldier::Update() {
    AnimateWalking();
    SoldierBase::Update();
}

void PlayerSoldier::AnimateWalking() {
    // A grey soldier stays Unassigned however it is pushed about; Init relies on that state to
    // know it must turn blue.
    if (GetState() == SoldierState::Unassigned) return;
    const engine::Rigidbody* body = rb.Get();
    const float speed = body ? body->velocity().Magnitude() : 0.0f;
    engine::Animator* a = animator.Get();
    // A speed of exactly 0.5 still counts as standing; 0.6 counts as walking. Without a body the
    // speed is 0, so the soldier idles.
    if (speed > MIN_WALKING_SPEED) {
        if (GetState() == SoldierState::Moving) return;
        SetState(SoldierState::Moving);
        if (a) a->SetBool("Walking", true);
    } else {
        SetState(SoldierState::Idle);
        if (a) a->SetBool("Walking", false);
    }
}

void PlayerSoldier::FixedUpdate() {
    if (!playerCenter || GetState() == SoldierState::Dead) return;
    const engine::Vec3 center = CenterPosition();
    const PlayerObject* army = _playerObject.Get();
    // A waiting soldier has no army to count, so the crowd size given to InitUnassigned sets its
    // place instead.
    const int crowd = army ? army->BodyCount() : _unassignedCrowd;
    const SoldierPull pull =
        PlayerPull(transform().position(), center, _lastPlayerCenterPos, Settings(), CrowdPlace(crowd));
    engine::Rigidbody* body = rb.Get();
    switch (pull.kind) {
        case SoldierPull::Kind::Stop:
            if (body) body->setVelocity({});
            break;
        // A jump shifts the soldier by an offset, not to an absolute place, so it keeps its
        // position relative to the others that jump by the same amount.
        case SoldierPull::Kind::Jump:
            if (body) {
                body->setPosition(body->position() + pull.vector);
            } else {
                transform().setPosition(transform().position() + pull.vector);
            }
            break;
        case SoldierPull::Kind::Force:
            if (body) body->AddForce(pull.vector, pull.wakes);
            break;
        case SoldierPull::Kind::Rest:
            break;
    }
    // Stored only after the pull is worked out. If the centre was at z = 2 in the last step and is
    // at 2.5 now, PlayerPull gets both values, and 2.5 becomes the last position for the next
    // step.
    _lastPlayerCenterPos = center;
}

void PlayerSoldier::PlayMuzzle() {
    if (engine::ParticleSystem* muzzle = muzzleParticles.Get()) muzzle->Play();
}

void PlayerSoldier::RaiseRemoval() { Bus().Raise(&EventManager::OnRemoveSoldierFromPlayer, _playerObject.Get(), this); }

}  // namespace Quillmarch
