/*
 * Copies the live board into plain values and later builds a board from them again. The objects of
 * a rebuilt board are new, so nothing is kept by pointer: armies, blades and obstacles are matched
 * by their place in a list, mines and battles by cell. RestoreSnapshot depends on its order: old
 * battles end, the grid is rebuilt, hazards get their state back, armies are spawned and placed,
 * and only then do battles start again. The random generator is put back last, so that numbers
 * drawn during the rebuilding do not count.
 */
#include "content/undo/BoardSnapshot.h"

#include <algorithm>

#include "armies/EnemyObject.h"
#include "armies/ISoldier.h"
#include "armies/PlayerObject.h"
#include "armies/PowerUpObject.h"
#include "combat/BattleManager.h"
#include "combat/EnemyController.h"
#include "combat/IBattle.h"
#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "hazards/MinefieldScript.h"
#include "hazards/MovingObstacleManager.h"
#include "hazards/MovingObstacleScript.h"
#include "hazards/SawbladeScript.h"
#include "player/PlayerController.h"
#include "tilemap/LevelManager.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch {

namespace {

using Cell = BoardSnapshot::Cell;

// Every live component of this kind in the scene, in the order the scene holds them; those on
// their way out at the end of the frame are left out.
template <class T>
std::vector<T*> Live(const engine::Scene& scene) {
    std::vector<T*> out;
    for (const engine::GameObject* root : scene.roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) {
            // Blade phases are handed back by index, so objects from a replaced grid must not be
            // counted. Two old blades at the front would give the first new one the third phase.
            if (!component->gameObject().destroyPending()) out.push_back(component);
        }
    }
    return out;
}

// A null object and one without a tile get the same answer, so callers can pass a battle's side
// unchecked.
std::optional<Cell> CellOf(const TileObjectBase* object) {
    const TileBase* tile = object ? object->Tile() : nullptr;
    if (!tile) return std::nullopt;
    return Cell{tile->X(), tile->Y()};
}

// Positions and velocities are pushed in pairs, and a soldier without a body gets a zero velocity,
// so one index serves both lists. The count comes from the army itself and does not depend on how
// many soldier handles are still live.
BoardSnapshot::Army ArmyAt(PlayerObject& army, const TileBase& tile) {
    BoardSnapshot::Army out;
    out.cell = TileData{tile.X(), tile.Y(), {TileType::Tile, 0}, {TileObjectType::Player, army.GetSoldierCount()}};
    for (const auto& soldier : army.GetSoldiers()) {
        if (!soldier) continue;
        const engine::Rigidbody* body = soldier->gameObject().GetComponent<engine::Rigidbody>();
        out.soldiers.push_back(soldier->GetPosition());
        out.velocities.push_back(body ? body->velocity() : engine::Vec3{});
    }
    return out;
}

// The soldiers of a laid-out army back where they stood, moving as they moved.
void PlaceSoldiers(PlayerObject& army, const BoardSnapshot::Army& was) {
    const SoldierList& soldiers = army.GetSoldiers();
    // The two lists may differ in length. With five soldiers laid out and four recorded, the fifth
    // stays where it was spawned.
    const std::size_t n = std::min(soldiers.size(), was.soldiers.size());
    for (std::size_t i = 0; i < n; ++i) {
        ISoldier* soldier = soldiers[i].Get();
        if (!soldier) continue;
        if (engine::Rigidbody* body = soldier->gameObject().GetComponent<engine::Rigidbody>()) {
            body->setPosition(was.soldiers[i]);
            body->setVelocity(was.velocities[i]);
        } else {
            soldier->GetTransform().setPosition(was.soldiers[i]);
        }
    }
}

// Gives null for a missing tile, an empty one, or one that holds something other than an enemy.
EnemyObject* EnemyOn(EventManager& bus, Cell cell) {
    TileBase* tile = bus.GetTileEvent(cell.first, cell.second);
    return tile ? dynamic_cast<EnemyObject*>(tile->TileObject()) : nullptr;
}

}  // namespace

// An enemy with no soldiers left counts as nothing, so one still on its tile after a defeat is not
// laid out again. Power-ups other than Double are stored as Add with their amount: one that adds 5
// becomes {Add, 5}, while a doubling one carries 0.
TileObjectData StandingOn(const TileBase& tile) {
    const TileObjectBase* on = tile.TileObject();
    if (const auto* enemy = dynamic_cast<const EnemyObject*>(on)) {
        if (enemy->GetSoldierCount() <= 0) return {};
        return {TileObjectType::Enemy, enemy->GetSoldierCount()};
    }
    if (const auto* power = dynamic_cast<const PowerUpObject*>(on)) {
        return power->PowerUpType() == PowerUpType::Double ? TileObjectData{TileObjectType::Double, 0}
                                                           : TileObjectData{TileObjectType::Add, power->Add()};
    }
    return {};
}

// Changes nothing in the scene. The level must be a TilemapData, since its cells are copied; any
// other kind gives no snapshot.
std::optional<BoardSnapshot> TakeSnapshot(engine::Scene& scene) {
    const auto* levels = scene.FindComponent<LevelManager>();
    const auto* level = levels ? dynamic_cast<const TilemapData*>(levels->currentLevel().get()) : nullptr;
    const auto* map = scene.FindComponent<TilemapManager>();
    EventManager* bus = EventManager::Instance(scene.context());
    if (!level || !map || !map->Tiles() || !bus) return std::nullopt;

    BoardSnapshot snapshot;
    snapshot.position = *level;
    // The copied level still lists its starting objects. They are wiped first, so that a cell
    // holds only what stands there now; otherwise power-ups already taken and the player's starts
    // would come back.
    for (TileData& cell : snapshot.position.tiles) cell.tileObjectData = {};
    for (const auto& tile : *map->Tiles()) {
        if (!tile) continue;
        // Each tile is compared with every cell, so the cost grows with the square of the board:
        // 100 tiles and 100 cells take 10,000 comparisons for each swipe.
        for (TileData& cell : snapshot.position.tiles) {
            if (cell.x == tile->X() && cell.y == tile->Y()) cell.tileObjectData = StandingOn(*tile);
        }
    }
    // An army without a tile or without soldiers is left out, so an index in snapshot.armies need
    // not match one in the live list.
    if (const auto* armies = bus->GetPlayerObjectsEvent()) {
        for (const auto& handle : *armies) {
            PlayerObject* army = handle.Get();
            const TileBase* tile = army ? army->Tile() : nullptr;
            if (tile && army->GetSoldierCount() > 0) snapshot.armies.push_back(ArmyAt(*army, *tile));
        }
    }
    // Only exploded mines are listed; the others come back unspent with the rebuilt grid.
    for (const MinefieldScript* mine : Live<MinefieldScript>(scene)) {
        if (const TileBase* tile = mine->HasExploded() ? mine->Tile() : nullptr) {
            snapshot.spentMines.emplace_back(tile->X(), tile->Y());
        }
    }
    if (const auto* battles = scene.FindComponent<BattleManager>()) {
        for (const auto& battle : battles->Battles()) {
            const auto army = battle ? CellOf(battle->Player()) : std::nullopt;
            const auto enemy = battle ? CellOf(battle->Enemy()) : std::nullopt;
            // A battle is kept only while it is undecided and both sides stand on a tile, because
            // the two cells are all that can find the sides again.
            if (army && enemy && !battle->HasBattleEnded()) snapshot.battles.emplace_back(*army, *enemy);
        }
    }
    for (const SawbladeScript* blade : Live<SawbladeScript>(scene)) snapshot.bladePhases.push_back(blade->Phase());
    if (const auto* obstacles = scene.FindComponent<MovingObstacleManager>()) {
        for (const auto& obstacle : obstacles->Obstacles()) {
            if (obstacle) snapshot.obstacles.push_back({obstacle->TargetPosition(), obstacle->LegElapsed()});
        }
    }
    // This is a copy of the generator's state, so later draws in the game leave the snapshot as it
    // was.
    snapshot.random = scene.context().random;
    return snapshot;
}

// If the map, the players or the bus is missing, it returns before touching anything. The snapshot
// is only read, so it could be laid out more than once.
void RestoreSnapshot(engine::Scene& scene, const BoardSnapshot& snapshot) {
    auto* map = scene.FindComponent<TilemapManager>();
    auto* players = scene.FindComponent<PlayerController>();
    EventManager* bus = EventManager::Instance(scene.context());
    if (!map || !players || !bus) return;
    // Battles refer to armies and enemies that the steps below replace, so they are cleared first.
    if (auto* battles = scene.FindComponent<BattleManager>()) battles->RestartBattles();

    map->RebuildTilemap(snapshot.position);
    if (auto* obstacles = scene.FindComponent<MovingObstacleManager>()) {
        // PlaceObstacles gets a copy, so whatever it does to the data leaves the snapshot alone.
        // The copy lasts only to the end of this block.
        TilemapData position = snapshot.position;
        obstacles->PlaceObstacles(&position);
        const auto& placed = obstacles->Obstacles();
        for (std::size_t i = 0; i < placed.size() && i < snapshot.obstacles.size(); ++i) {
            if (MovingObstacleScript* obstacle = placed[i].Get()) {
                obstacle->Resume(snapshot.obstacles[i].target, snapshot.obstacles[i].legElapsed);
            }
        }
    }
    // The blades have to be gathered after the rebuild, for the new ones to be found.
    const std::vector<SawbladeScript*> blades = Live<SawbladeScript>(scene);
    for (std::size_t i = 0; i < blades.size() && i < snapshot.bladePhases.size(); ++i) {
        blades[i]->SetPhase(snapshot.bladePhases[i]);
    }
    for (MinefieldScript* mine : Live<MinefieldScript>(scene)) {
        const TileBase* tile = mine->Tile();
        if (tile && std::find(snapshot.spentMines.begin(), snapshot.spentMines.end(), Cell{tile->X(), tile->Y()}) !=
                        snapshot.spentMines.end()) {
            mine->MarkSpent();
        }
    }

    std::vector<TileData> cells;
    for (const auto& army : snapshot.armies) cells.push_back(army.cell);
    // The stored position has no army starts, so the armies come from this call alone.
    players->SpawnArmies(cells);
    // Spawned in the snapshot's order, one for each cell.
    const auto& laid = *players->GetPlayerObjects();
    // Finds an army by the cell it was recorded on. If a battle names cell (2, 3) and the second
    // recorded army stood there, the answer is the second army laid out.
    const auto armyOn = [&](Cell cell) -> PlayerObject* {
        for (std::size_t i = 0; i < laid.size() && i < snapshot.armies.size(); ++i) {
            const TileData& was = snapshot.armies[i].cell;
            if (Cell{was.x, was.y} == cell) return laid[i].Get();
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < laid.size() && i < snapshot.armies.size(); ++i) {
        if (PlayerObject* army = laid[i].Get()) PlaceSoldiers(*army, snapshot.armies[i]);
    }
    // A battle under way goes on from the soldiers left on both sides.
    for (const auto& [armyCell, enemyCell] : snapshot.battles) {
        PlayerObject* army = armyOn(armyCell);
        EnemyObject* enemy = EnemyOn(*bus, enemyCell);
        // If either side cannot be found, this battle is dropped and the rest still start.
        if (army && enemy) bus->StartBattleEvent(army, enemy);
    }
    scene.context().random = snapshot.random;
}

}  // namespace Quillmarch
