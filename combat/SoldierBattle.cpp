/*
 * Records who fights, whose turn it is and how the armies compared at the start. The constructor
 * fixes the draw and loss flags from the opening counts and pairs the soldiers; later shots change
 * only the turn and the times. Armies are held by handle, so a destroyed one reads as null and
 * ends the battle.
 */
#include "combat/SoldierBattle.h"

#include <algorithm>

#include "armies/ISoldier.h"

namespace Quillmarch {

SoldierBattle::SoldierBattle(PlayerObject* player, EnemyObject* enemy, float now)
    : _player(player), _enemy(enemy), _lastFiringTime(now) {
    const int p = player ? player->GetSoldierCount() : 0;
    const int e = enemy ? enemy->GetSoldierCount() : 0;
    // Unequal armies let the enemy fire first, at 5 against 3 as at 3 against 5; equal ones keep
    // the default, the player's turn.
    if (p > e) {
        _isPlayerTurn = false;
    } else if (p == e) {
        _isDraw = true;
    } else {
        _isPlayerTurn = false;
        _isInitialLoss = true;
    }
    Init();
}

void SoldierBattle::Init() {
    PlayerObject* player = _player.Get();
    EnemyObject* enemy = _enemy.Get();
    if (!player || !enemy) return;
    const SoldierList& ours = player->GetSoldiers();
    const SoldierList& theirs = enemy->GetSoldiers();
    // At 5 against 3 the first three of each side are paired, and the other two get no target
    // here.
    const std::size_t pairs = std::min(ours.size(), theirs.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        ISoldier* mine = ours[i].Get();
        ISoldier* other = theirs[i].Get();
        if (!mine || !other) continue;
        other->SetTarget(mine);
        mine->SetTarget(other);
    }
}

ISoldier* SoldierBattle::GetReadySoldier(IUnit* unit) {
    if (!unit) return nullptr;
    for (const auto& soldier : unit->GetSoldiers()) {
        if (soldier && soldier->IsAlive()) return soldier.Get();
    }
    return nullptr;
}

ISoldier* SoldierBattle::GetAttackingSoldier() {
    return _isPlayerTurn ? GetReadySoldier(_player.Get()) : GetReadySoldier(_enemy.Get());
}

ISoldier* SoldierBattle::GetDefendingSoldier() {
    return _isPlayerTurn ? GetReadySoldier(_enemy.Get()) : GetReadySoldier(_player.Get());
}

bool SoldierBattle::HasBattleEnded() const {
    const PlayerObject* player = _player.Get();
    const EnemyObject* enemy = _enemy.Get();
    return !player || !enemy || player->GetSoldierCount() == 0 || enemy->GetSoldierCount() == 0;
}

}  // namespace Quillmarch
