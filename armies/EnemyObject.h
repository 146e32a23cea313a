#pragma once

#include "armies/ArmyUnit.h"
#include "core/PartNames.h"

namespace Quillmarch {

// One enemy army: the component on the army's root object. It never moves; its soldiers are
// held around the "EnemyCenter" child.
class EnemyObject final : public ArmyUnit<EnemyObject> {
public:
    static constexpr const char* kSoldierClass = "EnemySoldier";
    static constexpr const char* kSide = "enemy";
    static constexpr const char* kCenterChild = kEnemyCenterChild;

    EnemyObject(TileBase* tile, engine::Transform* trans, engine::Animator* animator, engine::Transform* soldiers,
                engine::Transform* center)
        : ArmyUnit(tile, trans, animator, soldiers, center) {}

    // Takes the soldier into the army and binds it to the army and its centre.
    void AddSoldier(engine::Transform* soldier) override;

    engine::Transform* EnemyCenter() const { return CenterTransform(); }
};

}  // namespace Quillmarch
