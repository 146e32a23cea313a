#include "solver/Restage.h"

#include <algorithm>

#include "armies/EnemyObject.h"
#include "armies/PlayerObject.h"
#include "armies/PowerUpObject.h"
#include "content/GameAssets.h"
#include "engine/scene/Scene.h"
#include "tilemap/LevelManager.h"
#include "tilemap/LevelsDatabase.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch::solver {

namespace {

TileObjectData ObjectOn(const TileBase& tile) {
    const TileObjectBase* on = tile.TileObject();
    // An army or enemy left without soldiers is on its way out and stays out of the record.
    if (const auto* army = dynamic_cast<const PlayerObject*>(on)) {
        if (army->GetSoldierCount() <= 0) return {};
        return {TileObjectType::Player, army->GetSoldierCount()};
    }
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

const TilemapData* LevelOf(sim::HeadlessGame& game) {
    const engine::Scene* scene = game.engine().scenes().current();
    const auto* levels = scene ? scene->FindComponent<LevelManager>() : nullptr;
    return levels ? dynamic_cast<const TilemapData*>(levels->currentLevel().get()) : nullptr;
}

// A level spawns its armies column by column, and a swipe moves them in that order, which decides
// which of two armies in a line moves first. A position whose armies are listed otherwise would
// not be the same position when started afresh.
bool ListedAsSpawned(sim::HeadlessGame& game) {
    const auto armies = game.Observe().armies;
    return std::is_sorted(armies.begin(), armies.end(), [](const auto& a, const auto& b) {
        return std::pair{a.x, a.y} < std::pair{b.x, b.y};
    });
}

}  // namespace

bool CanRestage(const TilemapData& level) {
    return level.obstacles.empty() && std::none_of(level.tiles.begin(), level.tiles.end(), [](const TileData& cell) {
               return cell.tileTypeData.tileType == TileType::Sawblade;
           });
}

TilemapData PositionRecord(sim::HeadlessGame& game, const TilemapData& level) {
    TilemapData record = level;
    for (TileData& cell : record.tiles) cell.tileObjectData = {};
    const engine::Scene* scene = game.engine().scenes().current();
    const auto* map = scene ? scene->FindComponent<TilemapManager>() : nullptr;
    const auto* tiles = map ? map->Tiles() : nullptr;
    if (!tiles) return record;
    const CellList spent = SpentMines(*scene);
    for (TileData& cell : record.tiles) {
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

std::shared_ptr<const Restaged> Restage(sim::HeadlessGame& game, const LevelRef& level, const Restaged* from) {
    const TilemapData* played = from ? &from->record : LevelOf(game);
    if (!played || !CanRestage(*played) || !level.assets || !game.Settled() || !ListedAsSpawned(game)) {
        return nullptr;
    }
    auto out = std::make_shared<Restaged>();
    out->record = PositionRecord(game, *played);
    out->spentMines = from ? from->spentMines : CellList{};
    const engine::Scene* scene = game.engine().scenes().current();
    for (const auto& cell : SpentMines(*scene)) out->spentMines.push_back(cell);
    // The level's catalogue, with the position as the record every load yields.
    auto assets = std::make_shared<content::GameAssets>(*level.assets);
    auto levels = std::make_shared<LevelsDatabase>(*assets->levelsDatabase);
    levels->testModeLevel = std::make_shared<TilemapData>(out->record);
    assets->levelsDatabase = std::move(levels);
    out->level.assets = std::move(assets);
    return out;
}

}  // namespace Quillmarch::solver
