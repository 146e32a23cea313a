#pragma once

namespace Quillmarch {

class EnemyObject;
class ISoldier;
class PlayerObject;

// One duel between a player army and the enemy army it ran into.
class IBattle {
public:
    virtual ~IBattle() = default;

    // The two armies; null once an army is gone.
    virtual PlayerObject* Player() const = 0;
    virtual EnemyObject* Enemy() const = 0;
    // Game time of the battle's start, then of its last normal shot.
    virtual float LastFiringTime() const = 0;
    virtual void SetLastFiringTime(float time) = 0;
    virtual bool IsPlayerTurn() const = 0;
    virtual void SetIsPlayerTurn(bool playerTurn) = 0;
    // Equal armies at the start: the final 1 against 1 is an exchange in which both fall.
    virtual bool IsDraw() const = 0;
    // The player army was the smaller one: its last soldier takes one enemy soldier with it.
    virtual bool IsInitialLoss() const = 0;
    // Whether the opening delay is over.
    virtual bool HasStarted() const = 0;
    virtual void SetHasStarted(bool started) = 0;
    // The first living soldier of the side whose turn it is, or of the other side; or null.
    virtual ISoldier* GetAttackingSoldier() = 0;
    virtual ISoldier* GetDefendingSoldier() = 0;
    // An army is gone or has no soldiers left.
    virtual bool HasBattleEnded() const = 0;
    // Pairs the soldiers of the two armies as targets.
    virtual void Init() = 0;
};

}  // namespace Quillmarch
