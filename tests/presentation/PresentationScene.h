#pragma once

#include <vector>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "support/BusScene.h"

namespace testsupport {

// Stands in for the progress store and the level catalogue: answers the number of levels won,
// loads "level" `nextId` on request and records what the screens ask of the game.
class FakeLevels : public engine::Component {
public:
    int won = 0;
    int nextId = 1;
    int loads = 0;
    int restarts = 0;
    int starts = 0;
    int resets = 0;
    std::vector<int> totalsSet;
    std::vector<int> forcedLoads;

    int Won() { return won; }
    void Load() {
        ++loads;
        Quillmarch::EventManager::Instance(*this)->LevelLoadedEvent(nextId);
    }
    void Restart() { ++restarts; }
    void Started() { ++starts; }
    void Reset() { ++resets; }
    void SetTotal(int n) { totalsSet.push_back(n); }
    void Force(int id) { forcedLoads.push_back(id); }

    void Hook(Quillmarch::EventManager& bus) {
        bus.OnGetTotalLevelsFinished.Subscribe(this, &FakeLevels::Won);
        bus.OnLoadNextLevel.Subscribe(this, &FakeLevels::Load);
        bus.OnRestartGame.Subscribe(this, &FakeLevels::Restart);
        bus.OnStartGame.Subscribe(this, &FakeLevels::Started);
        bus.OnResetPlayerData.Subscribe(this, &FakeLevels::Reset);
        bus.OnSetTotalLevelsFinished.Subscribe(this, &FakeLevels::SetTotal);
        bus.OnForceLoadLevel.Subscribe(this, &FakeLevels::Force);
    }
};

// The bus, the real state machine and the fake levels; the presentation component under test
// is added by the test, inside `Build`, so that it wakes with everything in place.
struct PresentationScene : BusScene {
    PresentationScene() {
        levels = &Add<FakeLevels>("Levels");
        levels->Hook(*bus);
    }
    template <class F>
    void Build(F&& build) {
        engine::Scene::WakeGuard guard(scene());
        Add<Quillmarch::GameController>("GameController");
        build();
    }
    // Frames for `seconds` of game time.
    void Advance(float seconds) { engine.RunFor(seconds, 1.0f / 60.0f); }
    Quillmarch::GameState State() { return bus->GetGameStateEvent(); }

    FakeLevels* levels = nullptr;
};

}  // namespace testsupport
