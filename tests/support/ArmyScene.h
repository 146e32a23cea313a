#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "armies/SoldierSettings.h"
#include "combat/EnemyController.h"
#include "content/templates/ArmyTemplates.h"
#include "engine/scene/Scene.h"
#include "player/PlayerController.h"
#include "support/BusScene.h"
#include "tilemap/TileData.h"
#include "tilemap/Tiles.h"

namespace testsupport {

// Stands in for the tile map, the level catalogue and the state machine: a row of plain tiles,
// the level's player cells, the game state, and a record of the bus events the armies raise.
class ArmyWorld : public engine::Component {
public:
    Quillmarch::EventManager* bus = nullptr;
    std::vector<std::unique_ptr<Quillmarch::TileBase>> tiles;
    std::vector<Quillmarch::TileData> playerCells;
    Quillmarch::GameState state = Quillmarch::GameState::Playing;
    // "RemoveObjectFromTile 2 force players=1 enemies=0", "CheckIfGameEnded players=1 enemies=0",
    // "RemoveEnemy", each with the army counts the bus answers at that moment.
    std::vector<std::string> events;

    Quillmarch::TileBase& Tile(int x) {
        for (auto& t : tiles) {
            if (t->X() == x) return *t;
        }
        tiles.push_back(std::make_unique<Quillmarch::DefaultTile>(x, 0, engine::Vec3{static_cast<float>(x) * 2, 0, 0},
                                                                  Quillmarch::TileType::Tile));
        return *tiles.back();
    }
    void PlayerCell(int x, int soldiers) {
        Tile(x);
        playerCells.emplace_back(x, 0, Quillmarch::TileTypeData(Quillmarch::TileType::Tile, 0),
                                 Quillmarch::TileObjectData(Quillmarch::TileObjectType::Player, soldiers));
    }

    std::shared_ptr<std::vector<Quillmarch::TileData>> PlayerTiles() {
        return std::make_shared<std::vector<Quillmarch::TileData>>(playerCells);
    }
    Quillmarch::TileBase* GetTile(int x, int y) {
        for (auto& t : tiles) {
            if (t->X() == x && t->Y() == y) return t.get();
        }
        return nullptr;
    }
    Quillmarch::GameState GameState() { return state; }
    void RemoveObjectFromTile(Quillmarch::TileBase* tile, bool forceDestroy) {
        events.push_back("RemoveObjectFromTile " + std::to_string(tile ? tile->X() : -1) +
                         (forceDestroy ? " force " : " ") + Counts());
        if (!tile || !tile->TileObject()) return;
        if (forceDestroy) {
            if (engine::Transform* t = tile->TileObject()->ObjectTransform()) scene().Destroy(t->gameObject());
        }
        tile->SetTileObject(nullptr);
    }
    void CheckIfGameEnded() { events.push_back("CheckIfGameEnded " + Counts()); }
    std::string Counts() const {
        return "players=" + std::to_string(bus->GetPlayerCountEvent()) +
               " enemies=" + std::to_string(bus->GetEnemyCountEvent());
    }
    void RemoveEnemy(Quillmarch::EnemyObject*) { events.push_back("RemoveEnemy"); }
};

// A bus scene with the real army templates and both army controllers, for tests that step
// frames through the real soldiers, physics and tweens.
struct ArmyScene : BusScene {
    ArmyScene() {
        using namespace Quillmarch::content;
        DefineArmyLayers(context.layers);
        RegisterArmyTemplates(context.templates, context.layers, settings);
        world = &Add<ArmyWorld>("World");
        world->bus = bus;
        bus->OnGetPlayerTiles.Subscribe(world, &ArmyWorld::PlayerTiles);
        bus->OnGetTile.Subscribe(world, &ArmyWorld::GetTile);
        bus->OnGetGameState.Subscribe(world, &ArmyWorld::GameState);
        bus->OnRemoveObjectFromTile.Subscribe(world, &ArmyWorld::RemoveObjectFromTile);
        bus->OnCheckIfGameEnded.Subscribe(world, &ArmyWorld::CheckIfGameEnded);
        bus->OnRemoveEnemy.Subscribe(world, &ArmyWorld::RemoveEnemy);
        tilemap = &scene().CreateObject("Tilemap");
        players = &Add<Quillmarch::PlayerController>("PlayerController");
        players->playerPrefab = kPlayerArmyTemplate;
        players->soldierPrefab = kPlayerSoldierTemplate;
        players->addPowerUpPrefab = kAddPowerUpTemplate;
        players->doublePowerUpPrefab = kDoublePowerUpTemplate;
        players->tileMapToSpawn = tilemap;
        enemies = &Add<Quillmarch::EnemyController>("EnemyController");
        enemies->enemyPrefab = kEnemyArmyTemplate;
        enemies->enemySoldierPrefab = kEnemySoldierTemplate;
        enemies->tileMapToSpawn = tilemap;
    }

    // Spawns one player army per cell, in order, and answers the live list.
    std::vector<engine::Handle<Quillmarch::PlayerObject>>& SpawnArmies(std::initializer_list<int> soldierCounts) {
        int x = 0;
        for (int n : soldierCounts) world->PlayerCell(x++, n);
        bus->SpawnPlayersEvent();
        return *bus->GetPlayerObjectsEvent();
    }
    Quillmarch::PlayerObject& Army(int index) {
        return *(*bus->GetPlayerObjectsEvent())[static_cast<std::size_t>(index)];
    }
    Quillmarch::EnemyObject& SpawnEnemy(int x, int soldiers) {
        bus->SpawnEnemyEvent(&world->Tile(x), soldiers);
        return *enemies->Enemies().back();
    }
    // Seconds of game time, in frames of 1/60 s.
    void Play(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    std::shared_ptr<const Quillmarch::SoldierSettings> settings = std::make_shared<const Quillmarch::SoldierSettings>();
    ArmyWorld* world = nullptr;
    engine::GameObject* tilemap = nullptr;
    Quillmarch::PlayerController* players = nullptr;
    Quillmarch::EnemyController* enemies = nullptr;
};

}  // namespace testsupport
