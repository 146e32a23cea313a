/*
 * Reads the live board out of a scene, tells whether it stands still, and writes it back as a
 * level record. BoardSettled builds on ArmiesMoving and BattlesRunning, and BoardRecord on
 * SpentMines and ObjectOn. The scene is only read. BoardRecord does not test for rest itself, so a
 * caller that wants a record to start afresh from asks BoardSettled first.
 */
#include "sim/BoardPosition.h"

#include <algorithm>

#include "armies/EnemyObject.h"
#include "armies/PlayerObject.h"
#include "armies/PowerUpObject.h"
#include "combat/BattleManager.h"
#include "content/undo/BoardSnapshot.h"
#include "core/EventManager.h"
#include "engine/scene/Scene.h"
#include "hazards/MinefieldScript.h"
#include "player/PlayerMovement.h"
#include "tilemap/LevelManager.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch::sim {

namespace {

TileObjectData ObjectOn(const TileBase& tile) {
    const TileObjectBase* on = tile.TileObject();
    // An army or enemy left without soldiers is on its way out and stays out of the record.
    if (const auto* army = dynamic_cast<const PlayerObject*>(on)) {
        if (army->GetSoldierCount() <= 0) return {};
        return {TileObjectType::Player, army->GetSoldierCount()};
    }
    return StandingOn(tile);
}

}  // namespace

const TilemapData* BoardLevel(const engine::Scene& scene) {
    const auto* levels = scene.FindComponent<LevelManager>();
    // The cast gives null for a current level of another type as well as for no level at all.
    return levels ? dynamic_cast<const TilemapData*>(levels->currentLevel().get()) : nullptr;
}

bool ArmiesMoving(const engine::Scene& scene) {
    const auto* movement = scene.FindComponent<PlayerMovement>();
    return movement && !movement->MovingPlayers().empty();
}

bool BattlesRunning(const engine::Scene& scene) {
    const auto* battles = scene.FindComponent<BattleManager>();
    return battles && !battles->Battles().empty();
}

bool BoardSettled(const engine::Scene& scene) {
    const EventManager* bus = EventManager::Instance(scene.context());
    // A won or lost game is not settled in this sense, however still its board is.
    if (!bus || bus->GetGameStateEvent() != GameState::Playing) return false;
    if (ArmiesMoving(scene) || BattlesRunning(scene)) return false;
    const auto* armies = bus->GetPlayerObjectsEvent();
    if (!armies) return false;
    const PlayerObject* before = nullptr;
    for (const auto& handle : *armies) {
        const PlayerObject* army = handle.Get();
        if (!army || army->State() != PlayerStates::Idle || !army->Tile()) return false;
        // Pairs compare by x first and then by y: (2, 3) before (2, 5) passes, while (2, 5) before
        // (1, 0) fails. Equality fails too, so two armies on one cell never count as settled.
        if (before &&
            std::pair{before->Tile()->X(), before->Tile()->Y()} >= std::pair{army->Tile()->X(), army->Tile()->Y()}) {
            return false;
        }
        before = army;
    }
    return true;
}

CellList SpentMines(const engine::Scene& scene) {
    CellList cells;
    for (const engine::GameObject* root : scene.roots()) {
        for (const MinefieldScript* mine : root->GetComponentsInChildren<MinefieldScript>(true)) {
            // A mine that exploded but has no tile is left out, as there is no cell to name.
            if (const TileBase* tile = mine->HasExploded() ? mine->Tile() : nullptr) {
                cells.emplace_back(tile->X(), tile->Y());
            }
        }
    }
    return cells;
}

TilemapData BoardRecord(const engine::Scene& scene, const TilemapData& level) {
    TilemapData record = level;
    // The starting armies, enemies and power-ups of `level` are wiped first, so a cell with no
    // built tile ends up empty and does not keep what stood there at the start.
    for (TileData& cell : record.tiles) cell.tileObjectData = {};
    const auto* map = scene.FindComponent<TilemapManager>();
    const auto* tiles = map ? map->Tiles() : nullptr;
    if (!tiles) return record;
    const CellList spent = SpentMines(scene);
    for (TileData& cell : record.tiles) {
        // Tiles are matched by coordinates, so the record's cells may be listed in another order
        // than the built ones.
        const auto at = std::find_if(tiles->begin(), tiles->end(), [&](const std::unique_ptr<TileBase>& tile) {
            return tile && tile->X() == cell.x && tile->Y() == cell.y;
        });
        if (at != tiles->end()) cell.tileObjectData = ObjectOn(**at);
        if (std::find(spent.begin(), spent.end(), std::pair{cell.x, cell.y}) != spent.end()) {
            cell.tileTypeData = {TileType::Tile, 0};
        }
    }
    return record;
}

}  // namespace Quillmarch::sim
