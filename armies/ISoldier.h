#pragma once

#include "armies/SoldierState.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

// What armies, battles and hazards drive a soldier through, whichever side it fights on.
// Soldiers are components, so a soldier's target and an army's list hold them by weak handle.
class ISoldier : public engine::Component {
public:
    virtual SoldierState GetState() const = 0;
    bool IsAlive() const { return GetState() != SoldierState::Dead; }
    // Kills the soldier: its army hears of it before the death animation starts.
    virtual void OnDamage() = 0;
    // Shoots the current target, which is damaged in this very call.
    virtual void Fire() = 0;
    virtual void SetTarget(ISoldier* target) = 0;
    engine::Transform& GetTransform() const { return transform(); }
    // The soldier aimed at, or null (also once it is gone).
    virtual ISoldier* GetTarget() const = 0;
    engine::Vec3 GetPosition() const;
};

}  // namespace Quillmarch
