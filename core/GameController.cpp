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

void GameController::OnDestroy() { UnsubscribeToEvents(); }

void GameController::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    bus->OnStartGame.Subscribe(this, &GameController::StartGame);
    bus->OnLevelFailed.Subscribe(this, &GameController::GameLost);
    bus->OnLevelFinished.Subscribe(this, &GameController::GameWon);
    bus->OnRestartGame.Subscribe(this, &GameController::RestartGame);
    bus->OnGetGameState.Subscribe(this, &GameController::GetGameState);
    bus->OnGetLastGameState.Subscribe(this, &GameController::GetLastGameState);
    bus->OnLevelLoaded.Subscribe(this, &GameController::LevelLoaded);
    bus->OnSetGameState.Subscribe(this, &GameController::SetGameState);
    bus->OnCheckIfGameEnded.Subscribe(this, &GameController::CheckIfGameEnded);
}

void GameController::UnsubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    bus->OnStartGame.Unsubscribe(this, &GameController::StartGame);
    bus->OnLevelFailed.Unsubscribe(this, &GameController::GameLost);
    bus->OnLevelFinished.Unsubscribe(this, &GameController::GameWon);
    bus->OnRestartGame.Unsubscribe(this, &GameController::RestartGame);
    bus->OnGetGameState.Unsubscribe(this, &GameController::GetGameState);
    bus->OnGetLastGameState.Unsubscribe(this, &GameController::GetLastGameState);
    bus->OnLevelLoaded.Unsubscribe(this, &GameController::LevelLoaded);
    bus->OnSetGameState.Unsubscribe(this, &GameController::SetGameState);
    bus->OnCheckIfGameEnded.Unsubscribe(this, &GameController::CheckIfGameEnded);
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
