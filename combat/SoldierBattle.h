#pragma once

#include "armies/EnemyObject.h"
#include "armies/PlayerObject.h"
#include "combat/IBattle.h"
#include "engine/scene/Handle.h"

namespace Quillmarch {

class IUnit;

// The record of one battle. The larger army fires first; equal armies let the player fire first.
class SoldierBattle final : public IBattle {
public:
    // `now` is the game time at which the battle starts.
    SoldierBattle(PlayerObject* player, EnemyObject* enemy, float now);

    PlayerObject* Player() const override { return _player.Get(); }
    EnemyObject* Enemy() const override { return _enemy.Get(); }
    float LastFiringTime() const override { return _lastFiringTime; }
    void SetLastFiringTime(float time) override { _lastFiringTime = time; }
    bool IsPlayerTurn() const override { return _isPlayerTurn; }
    void SetIsPlayerTurn(bool playerTurn) override { _isPlayerTurn = playerTurn; }
    bool IsDraw() const override { return _isDraw; }
    bool IsInitialLoss() const override { return _isInitialLoss; }
    bool HasStarted() const override { return _hasStarted; }
    void SetHasStarted(bool started) override { _hasStarted = started; }
    ISoldier* GetAttackingSoldier() override;
    ISoldier* GetDefendingSoldier() override;
    bool HasBattleEnded() const override;
    void Init() override;

private:
    static ISoldier* GetReadySoldier(IUnit* unit);

    engine::Handle<PlayerObject> _player;
    engine::Handle<EnemyObject> _enemy;
    float _lastFiringTime;
    bool _isPlayerTurn = true;
    bool _isDraw = false;
    bool _isInitialLoss = false;
    bool _hasStarted = false;
};

}  // namespace Quillmarch
