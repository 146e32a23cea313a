#pragma once

#include <memory>
#include <vector>

#include "core/BusLink.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

class IBattle;

// Runs the battles between player armies and the enemy armies they ran into: every frame each
// battle fires at most one shot, the two sides taking turns, and a battle with an empty side is
// dropped and the end of the level checked.
class BattleManager final : public engine::Component {
public:
    BusLink eventManager;
    // Least time between two shots of one battle, in seconds.
    float shootingDelay = 0.07f;
    // Time from a battle's start to its first shot, in seconds.
    float battleDelay = 0.15f;

    // Accepted only while the game is Playing or Moving.
    void StartBattle(PlayerObject* player, EnemyObject* enemy);
    void DoBattle(IBattle& battle);
    void EndBattle(const std::shared_ptr<IBattle>& battle);
    void RestartBattles();
    // Both armies are down to one soldier.
    static bool CheckIfDraw(PlayerObject* playerObj, EnemyObject* enemyObj);
    // The player's last soldier faces at least one enemy soldier on the enemy's turn.
    static bool CheckIfLastPlayer(const IBattle& battle);

    // The running battles in start order.
    const std::vector<std::shared_ptr<IBattle>>& Battles() const { return _battles; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<IBattle>> _battles;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
