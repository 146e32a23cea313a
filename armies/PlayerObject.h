#pragma once

#include "armies/ArmyUnit.h"
#include "armies/PlayerStates.h"
#include "core/PartNames.h"

namespace Quillmarch {

// One player army: the component on the army's root object. Only its centre object travels;
// the root stays where the army was created and the soldiers follow the centre by physics.
class PlayerObject final : public ArmyUnit<PlayerObject> {
public:
    static constexpr const char* kSoldierClass = "PlayerSoldier";
    static constexpr const char* kSide = "player";
    static constexpr const char* kCenterChild = kPlayerCenterChild;

    PlayerObject(TileBase* currentTile, engine::Transform* trans, engine::Animator* animator,
                 engine::Transform* soldiers, engine::Transform* center)
        : ArmyUnit(currentTile, trans, animator, soldiers, center) {}

    PlayerObject* AsPlayerArmy() override { return this; }
    // Takes the soldier into the army and binds it to the army and its centre.
    void AddSoldier(engine::Transform* soldier) override;

    // The centre object the soldiers gather around and grid movement moves.
    engine::Transform* PlayerCenter() const { return CenterTransform(); }
    PlayerStates State() const { return _playerState; }
    void SetState(PlayerStates state) { _playerState = state; }

private:
    PlayerStates _playerState = PlayerStates::Idle;
};

}  // namespace Quillmarch
