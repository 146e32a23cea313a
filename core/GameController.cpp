#include "core/GameController.h"

#include "core/LogEvent.h"
#include "core/PlayerData.h"
#include "engine/Context.h"

namespace Quillmarch {

void GameController::Awake() {
    eventManager = EventManager::Instance(*this);
    SubscribeToEvents();
    SetGameState(GameState::Menu);
}

// The first level is built behind the title screen; it waits there for "Play".
void GameController::Start() {
    if (eventManager) eventManager->LoadNextLevelEvent();
}

void GameController::OnDestroy() { _subscriptions.clear(); }

void GameController::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    _subscriptions.push_back(bus->OnStartGame.Connect(this, &GameController::StartGame));
    _subscriptions.push_back(bus->OnLevelFailed.Connect(this, &GameController::GameLost));
    _subscriptions.push_back(bus->OnLevelFinished.Connect(this, &GameController::GameWon));
    _subscriptions.push_back(bus->OnRestartGame.Connect(this, &GameController::RestartGame));
    _subscriptions.push_back(bus->OnGetGameState.Connect(this, &GameController::GetGameState));
    _subscriptions.push_back(bus->OnGetLastGameState.Connect(this, &GameController::GetLastGameState));
    _subscriptions.push_back(bus->OnLevelLoaded.Connect(this, &GameController::LevelLoaded));
    _subscriptions.push_back(bus->OnSetGameState.Connect(this, &GameController::SetGameState));
    _subscriptions.push_back(bus->OnCheckIfGameEnded.Connect(this, &GameController::CheckIfGameEnded));
}

int GameController::LevelNumber() const {
    const EventManager* bus = eventManager.Get();
    return LevelNumberAfter(bus ? bus->GetTotalLevelsFinishedEvent() : -1);
}

void GameController::StartGame() {
    LogEvent::LevelStarted(context().vendix, LevelNumber());
    SetGameState(GameState::Playing);
    if (EventManager* bus = eventManager.Get()) bus->SpawnPlayersEvent();
}

void GameController::GameLost() {
    LogEvent::LevelFailed(context().vendix, LevelNumber());
    SetGameState(GameState::GameEndedLost);
}

void GameController::GameWon() {
    LogEvent::LevelCompleted(context().vendix, LevelNumber());
    SetGameState(GameState::GameEndedVictory);
}

void GameController::RestartGame() {
    SetGameState(GameState::Loading);
    if (EventManager* bus = eventManager.Get()) bus->LoadNextLevelEvent();
}

void GameController::LevelLoaded(int /*id*/) {
    if (_gameState != GameState::Loading) return;
    if (EventManager* bus = eventManager.Get()) bus->StartGameEvent();
}

void GameController::SetGameState(GameState state) {
    if (state == _gameState) return;
    _lastGameState = _gameState;
    _gameState = state;
}

void GameController::CheckIfGameEnded() {
    if (_gameState == GameState::GameEndedVictory || _gameState == GameState::GameEndedLost) return;
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    const int players = bus->GetPlayerCountEvent();
    const int enemies = bus->GetEnemyCountEvent();
    if (players > 0 && enemies == 0) {
        bus->LevelFinishedEvent();
    } else if (players == 0) {
        bus->LevelFailedEvent();
    }
}

}  // namespace Quillmarch
