/*
 * Turns the position a running game has reached into a level that further games can start from.
 * Restage picks the scene and the record it was built from, BoardAsLevel writes the new record,
 * and PositionLevel wraps it in a catalogue of its own.
 */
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
    // The copied assets still point at the shared database, so that is copied too; setting
    // testModeLevel on the shared one would change the level for other games.
    auto assets = std::make_shared<content::GameAssets>(*level.assets);
    auto levels = std::make_shared<LevelsDatabase>(*assets->levelsDatabase);
    levels->testModeLevel = std::make_shared<TilemapData>(record);
    assets->levelsDatabase = std::move(levels);
    out.assets = std::move(assets);
    return out;
}

std::optional<LevelRef> BoardAsLevel(const engine::Scene& board, const TilemapData& played, const LevelRef& level,
                                     TilemapData* record) {
    if (!CanRestage(played) || !level.assets || !sim::BoardSettled(board)) return std::nullopt;
    TilemapData position = sim::BoardRecord(board, played);
    // PositionLevel makes its own copy of the record, so position can be moved out afterwards.
    LevelRef out = PositionLevel(level, position);
    if (record) *record = std::move(position);
    return out;
}

std::shared_ptr<const Restaged> Restage(sim::HeadlessGame& game, const LevelRef& level, const Restaged* from) {
    const engine::Scene* scene = game.Engine().scenes().current();
    const TilemapData* played = from ? &from->record : scene ? sim::BoardLevel(*scene) : nullptr;
    if (!scene || !played) return nullptr;
    auto out = std::make_shared<Restaged>();
    auto at = BoardAsLevel(*scene, *played, level, &out->record);
    if (!at) return nullptr;
    out->level = std::move(*at);
    out->spentMines = from ? from->spentMines : CellList{};
    // The list grows along the chain: two mines spent before `from` and one since make three.
    for (const auto& cell : sim::SpentMines(*scene)) out->spentMines.push_back(cell);
    return out;
}

}  // namespace Quillmarch::solver
