#include "solver/Restage.h"

#include <algorithm>

#include "content/GameAssets.h"
#include "engine/scene/Scene.h"
#include "tilemap/LevelsDatabase.h"

namespace Quillmarch::solver {

bool CanRestage(const TilemapData& level) {
    return level.obstacles.empty() && std::none_of(level.tiles.begin(), level.tiles.end(), [](const TileData& cell) {
               return cell.tileTypeData.tileType == TileType::Sawblade;
           });
}

LevelRef PositionLevel(const LevelRef& level, const TilemapData& record) {
    LevelRef out;
    if (!level.assets) return out;
    auto assets = std::make_shared<content::GameAssets>(*level.assets);
    auto levels = std::make_shared<LevelsDatabase>(*assets->levelsDatabase);
    levels->testModeLevel = std::make_shared<TilemapData>(record);
    assets->levelsDatabase = std::move(levels);
    out.assets = std::move(assets);
    return out;
}

std::shared_ptr<const Restaged> Restage(sim::HeadlessGame& game, const LevelRef& level, const Restaged* from) {
    const engine::Scene* scene = game.Engine().scenes().current();
    const TilemapData* played = from ? &from->record : scene ? sim::BoardLevel(*scene) : nullptr;
    if (!played || !CanRestage(*played) || !level.assets || !sim::BoardSettled(*scene)) return nullptr;
    auto out = std::make_shared<Restaged>();
    out->record = sim::BoardRecord(*scene, *played);
    out->level = PositionLevel(level, out->record);
    out->spentMines = from ? from->spentMines : CellList{};
    for (const auto& cell : sim::SpentMines(*scene)) out->spentMines.push_back(cell);
    return out;
}

}  // namespace Quillmarch::solver
