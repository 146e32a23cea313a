#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BattleManager.h"
#include "combat/EnemyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "sim/SwipeScript.h"
#include "support/GameFixture.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapData.h"

namespace testsupport {

// The real game scene playing one level drawn in the designers' notation, as the catalogue's
// test-mode record, started the way the title screen's Play button starts it.
class PlayFixture : public GameFixture {
public:
    // Answers the set-up problem, empty when the level is playing.
    std::string Play(const std::string& picture, int id = 1) {
        Quillmarch::TilemapData level;
        level.EnsureInitialized();
        std::string problem;
        if (!Quillmarch::ReadLevelGrid(picture, level, problem)) return problem;
        level.id = id;
        const auto file = dataDir / "level.json";
        if (!Quillmarch::WriteLevelFile(file, level, problem)) return problem;
        options.levelFile = file;
        if (std::string booted = Boot(); !booted.empty()) return booted;
        Step();  // the state machine loads the level behind the title screen
        bus().StartGameEvent();
        return {};
    }

    Quillmarch::EventManager& bus() { return *Quillmarch::EventManager::Instance(context); }
    Quillmarch::GameState state() { return bus().GetGameStateEvent(); }
    template <class T>
    T& Find() {
        return *scene().FindComponent<T>();
    }

    // A real drag through the input actions; the swipe is recognised in the second frame.
    void Swipe(char letter) {
        Quillmarch::sim::QueueSwipe(context.input, context.screen, *Quillmarch::sim::SwipeDirection(letter));
        Step(3);
    }
    // Steps until no army moves and no battle runs.
    bool Settle(float maxSeconds = 10.0f) {
        return StepUntil(
            [this] {
                return Find<Quillmarch::PlayerMovement>().MovingPlayers().empty() &&
                       Find<Quillmarch::BattleManager>().Battles().empty();
            },
            maxSeconds);
    }

    // "x,y:n" for every army, in list order.
    std::vector<std::string> Armies() {
        std::vector<std::string> out;
        for (const auto& army : *bus().GetPlayerObjectsEvent()) {
            if (army) out.push_back(Cell(army->Tile()) + ":" + std::to_string(army->GetSoldierCount()));
        }
        return out;
    }
    // "x,y" for every army, in list order.
    std::vector<std::string> Cells() {
        std::vector<std::string> out;
        for (const auto& army : *bus().GetPlayerObjectsEvent()) {
            if (army) out.push_back(Cell(army->Tile()));
        }
        return out;
    }
    std::vector<std::string> Enemies() {
        std::vector<std::string> out;
        for (const auto& enemy : Find<Quillmarch::EnemyController>().Enemies()) {
            if (enemy) out.push_back(Cell(enemy->Tile()) + ":" + std::to_string(enemy->GetSoldierCount()));
        }
        return out;
    }
    static std::string Cell(const Quillmarch::TileBase* tile) {
        return tile ? std::to_string(tile->X()) + "," + std::to_string(tile->Y()) : "none";
    }
};

}  // namespace testsupport
