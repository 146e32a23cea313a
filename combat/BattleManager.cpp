/*
 * Turns each reported meeting of two armies into a battle and plays all running battles frame by
 * frame. Bus events add a battle or drop them all, and Update either ends a battle or lets
 * DoBattle fire for it. The turn, the last firing time and the started flag live in the battle
 * itself, so battles keep separate rhythms.
 */
#include "combat/BattleManager.h"

#include <algorithm>

#include "armies/ISoldier.h"
#include "combat/SoldierBattle.h"
#include "engine/Context.h"

namespace Quillmarch {

void BattleManager::Awake() {
    eventManager.Take(*this);
    SubscribeToEvents();
}

void BattleManager::OnDestroy() { eventManager.EndSubscriptions(); }

void BattleManager::SubscribeToEvents() {
    eventManager.On(&EventManager::OnStartGame, this, &BattleManager::RestartBattles);
    eventManager.On(&EventManager::OnStartBattle, this, &BattleManager::StartBattle);
    eventManager.On(&EventManager::OnRestartGame, this, &BattleManager::RestartBattles);
}

void BattleManager::StartBattle(PlayerObject* player, EnemyObject* enemy) {
    const GameState state = eventManager.Ask(&EventManager::OnGetGameState);
    if (state != GameState::Playing && state != GameState::Moving) return;
    const float now = context().clock.time();
    auto battle = std::make_shared<SoldierBattle>(player, enemy, now);
    battle->SetLastFiringTime(now);
    _battles.push_back(std::move(battle));
}

void BattleManager::Update() {
    // A battle that ends leaves the list, so the one moving into its place waits a frame.
    for (std::size_t i = 0; i < _battles.size(); ++i) {
        // The copied pointer keeps the battle alive while EndBattle erases its entry or a handler
        // empties the list during the call.
        const std::shared_ptr<IBattle> battle = _battles[i];
        if (battle->HasBattleEnded()) {
            EndBattle(battle);
        } else {
            DoBattle(*battle);
        }
    }
}

void BattleManager::DoBattle(IBattle& battle) {
    const float now = context().clock.time();
    const float elapsed = now - battle.LastFiringTime();
    // The last firing time is the start time until the first shot, so one difference serves both
    // delays: with the defaults, a battle begun at 10.00 s first fires at 10.15 s or later, then
    // waits only 0.07 s between normal shots.
    if (!battle.HasStarted() && elapsed >= battleDelay) battle.SetHasStarted(true);
    if (elapsed < shootingDelay || !battle.HasStarted()) return;

    ISoldier* attacker = battle.GetAttackingSoldier();
    if (!attacker) return;
    ISoldier* target = attacker->GetTarget();
    if (!target || !target->IsAlive()) {
        target = battle.GetDefendingSoldier();
        if (!target) return;
        attacker->SetTarget(target);
    }
    // Hold both through the exchanges: the first shot may remove an army and its soldiers' list.
    const engine::Handle<ISoldier> first(attacker);
    const engine::Handle<ISoldier> second(target);
    auto exchange = [&](const engine::Handle<ISoldier>& shooter, const engine::Handle<ISoldier>& other) {
        attacker->SetTarget(target);
        target->SetTarget(attacker);
        if (shooter) shooter->Fire();
        if (other) other->Fire();
    };
    // If each shot fells one soldier, 3 against 3 comes down to 1 against 1 on the player's turn;
    // the enemy's soldier, here the target, then shoots first.
    if (battle.IsDraw() && CheckIfDraw(battle.Player(), battle.Enemy())) {
        exchange(second, first);
        return;
    }
    // Likewise 2 against 5 comes down to 1 against 4 on the enemy's turn, and here the attacker,
    // an enemy, shoots first.
    if (battle.IsInitialLoss() && CheckIfLastPlayer(battle)) {
        exchange(first, second);
        return;
    }
    attacker->Fire();
    battle.SetIsPlayerTurn(!battle.IsPlayerTurn());
    battle.SetLastFiringTime(context().clock.time());
}

void BattleManager::EndBattle(const std::shared_ptr<IBattle>& battle) {
    const auto it = std::find(_battles.begin(), _battles.end(), battle);
    // Erased before the event is raised, so that its handlers no longer find this battle in the
    // list.
    if (it != _battles.end()) _battles.erase(it);
    eventManager.Raise(&EventManager::OnCheckIfGameEnded);
}

void BattleManager::RestartBattles() { _battles = {}; }

bool BattleManager::CheckIfDraw(PlayerObject* playerObj, EnemyObject* enemyObj) {
    return playerObj && enemyObj && playerObj->GetSoldierCount() == 1 && enemyObj->GetSoldierCount() == 1;
}

bool BattleManager::CheckIfLastPlayer(const IBattle& battle) {
    const PlayerObject* player = battle.Player();
    const EnemyObject* enemy = battle.Enemy();
    return player && enemy && player->GetSoldierCount() == 1 && enemy->GetSoldierCount() >= 1 && !battle.IsPlayerTurn();
}

}  // namespace Quillmarch
