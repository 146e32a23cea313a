#pragma once

#include "core/BusLink.h"
#include "core/GameState.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

// Owns the game's state and decides when a level starts, is won or lost, and when the next
// one loads. It never touches armies, tiles or screens: it answers and raises bus events.
class GameController final : public engine::Component {
public:
    BusLink eventManager;

    void StartGame();
    void GameLost();
    void GameWon();
    void RestartGame();
    GameState GetGameState() { return _gameState; }
    GameState GetLastGameState() { return _lastGameState; }
    void LevelLoaded(int id);
    void SetGameState(GameState state);
    void CheckIfGameEnded();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Levels won so far plus 1; 0 when nobody answers.
    int LevelNumber() const;

    GameState _gameState = GameState::None;
    GameState _lastGameState = GameState::None;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
