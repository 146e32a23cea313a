/*
 * Runs the game's state machine from bus events: a handler records the new state and, where a step
 * follows, raises the next event before it returns. A won or lost level is therefore fully handled
 * inside CheckIfGameEnded, and a restart passes through Loading until the level has loaded.
 */
#include "core/GameController.h"

#include "core/LogEvent.h"
#include "core/PlayerData.h"
#include "engine/Context.h"

namespace Quillmarch {

void GameController::Awake() {
    // The link must hold the bus before anything is subscribed through it.
    eventManager.Take(*this);
    SubscribeToEvents();
    SetGameState(GameState::Menu);
}

// The first level is built behind the title screen; it waits there for "Play".
void GameController::Start() { eventManager.Raise(&EventManager::OnLoadNextLevel); }

void GameController::OnDestroy() { eventManager.EndSubscriptions(); }

void GameController::SubscribeToEvents() {
    eventManager.On(&EventManager::OnStartGame, this, &GameController::StartGame);
    eventManager.On(&EventManager::OnLevelFailed, this, &GameController::GameLost);
    eventManager.On(&EventManager::OnLevelFinished, this, &GameController::GameWon);
    eventManager.On(&EventManager::OnRestartGame, this, &GameController::RestartGame);
    eventManager.On(&EventManager::OnGetGameState, this, &GameController::GetGameState);
    eventManager.On(&EventManager::OnGetLastGameState, this, &GameController::GetLastGameState);
    eventManager.On(&EventManager::OnLevelLoaded, this, &GameController::LevelLoaded);
    eventManager.On(&EventManager::OnSetGameState, this, &GameController::SetGameState);
    eventManager.On(&EventManager::OnCheckIfGameEnded, this, &GameController::CheckIfGameEnded);
}

int GameController::LevelNumber() const {
    return LevelNumberAfter(eventManager.Ask(&EventManager::OnGetTotalLevelsFinished));
}

void GameController::StartGame() {
    LogEvent::LevelStarted(context().vendix, LevelNumber());
    // Set before the spawn, so that a spawn handler asking for the state already gets Playing.
    SetGameState(GameState::Playing);
    eventManager.Raise(&EventManager::OnSpawnPlayers);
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
    // Must come before the raise: a level that loads within it would otherwise find the old state,
    // and LevelLoaded would not start play.
    SetGameState(GameState::Loading);
    eventManager.Raise(&EventManager::OnLoadNextLevel);
}

void GameController::LevelLoaded(int /*id*/) {
    if (_gameState != GameState::Loading) return;
    eventManager.Raise(&EventManager::OnStartGame);
}

void GameController::SetGameState(GameState state) {
    // A repeat would overwrite the previous state: Menu, Playing, Playing must still answer Menu
    // as the last one.
    if (state == _gameState) return;
    _lastGameState = _gameState;
    _gameState = state;
}

void GameController::CheckIfGameEnded() {
    // The first result stands, so later checks can't log or raise a second end.
    if (_gameState == GameState::GameEndedVictory || _gameState == GameState::GameEndedLost) return;
    const int players = eventManager.Ask(&EventManager::OnGetPlayerCount);
    const int enemies = eventManager.Ask(&EventManager::OnGetEnemyCount);
    // With 3 players, 0 enemies is a win and 2 enemies plays on; 0 players loses, even against 0
    // enemies.
    if (players > 0 && enemies == 0) {
        eventManager.Raise(&EventManager::OnLevelFinished);
    } else if (players == 0) {
        eventManager.Raise(&EventManager::OnLevelFailed);
    }
}

}  // namespace Quillmarch
