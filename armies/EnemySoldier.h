#pragma once

#include <vector>

#include "armies/SoldierBase.h"

namespace Quillmarch {

class EnemyObject;

// A soldier of an enemy army. It stands around its army's centre and never walks.
class EnemySoldier final : public SoldierBase {
public:
    // The army's "EnemyCenter" object.
    engine::Handle<engine::GameObject> enemyCenter;
    // Every effect on and below "MuzzleFlash", played in this order.
    std::vector<engine::Handle<engine::ParticleSystem>> muzzleParticles;

    // Adopted by its army: bound to it and its centre.
    void Init(EnemyObject* obj, engine::Transform* center);
    EnemyObject* Army() const;

protected:
    void Start() override;
    void FixedUpdate() override;

    void PlayMuzzle() override;
    void RaiseRemoval() override;

private:
    engine::Handle<EnemyObject> _enemyObject;
};

}  // namespace Quillmarch
