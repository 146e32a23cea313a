/*
 * Reads the live scene into a rules board in one pass, without changing the game. It first refuses
 * a scene that lacks a part it reads or is still in motion, then copies player armies, enemies,
 * power-ups and spent mines, and last turns the clock into a frame count.
 */
#include "sim/ModelBoard.h"

#include <cmath>

#include "armies/EnemyObject.h"
#include "armies/PlayerObject.h"
#include "armies/PowerUpObject.h"
#include "combat/EnemyController.h"
#include "core/EventManager.h"
#include "engine/scene/Scene.h"
#include "sim/BoardPosition.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch::sim {

namespace {

rules::Cell CellOf(const TileBase& tile) {
    return {static_cast<std::int8_t>(tile.X()), static_cast<std::int8_t>(tile.Y())};
}

}  // namespace

std::optional<rules::Board> ModelBoard(const engine::Scene& scene, std::shared_ptr<const rules::Layout> layout) {
    const EventManager* bus = EventManager::Instance(scene.context());
    const TilemapData* level = BoardLevel(scene);
    const auto* map = scene.FindComponent<TilemapManager>();
    const auto* enemies = scene.FindComponent<EnemyController>();
    if (!bus || !level || !map || !map->Tiles() || !enemies) return std::nullopt;
    if (bus->GetGameStateEvent() != GameState::Playing || ArmiesMoving(scene) || BattlesRunning(scene)) {
        return std::nullopt;
    }
    rules::Board board;
    board.layout = layout ? std::move(layout) : rules::Layout::FromLevel(*level);
    if (const auto* armies = bus->GetPlayerObjectsEvent()) {
        for (const auto& handle : *armies) {
            const PlayerObject* army = handle.Get();
            // A player army that is gone or has no tile voids the whole board, while an enemy in
            // that state, or with no soldiers left, is merely left out.
            if (!army || !army->Tile()) return std::nullopt;
            board.armies.push_back({CellOf(*army->Tile()), army->GetSoldierCount()});
        }
    }
    for (const auto& handle : enemies->Enemies()) {
        const EnemyObject* enemy = handle.Get();
        if (!enemy || !enemy->Tile() || enemy->GetSoldierCount() <= 0) continue;
        board.enemies.push_back({CellOf(*enemy->Tile()), enemy->GetSoldierCount()});
    }
    for (const auto& tile : *map->Tiles()) {
        const auto* power = tile ? dynamic_cast<const PowerUpObject*>(tile->TileObject()) : nullptr;
        if (!power) continue;
        const bool doubles = power->PowerUpType() == PowerUpType::Double;
        board.powerUps.push_back(
            {CellOf(*tile), doubles ? rules::PowerKind::Double : rules::PowerKind::Add, doubles ? 0 : power->Add()});
    }
    for (const auto& [x, y] : SpentMines(scene)) {
        // Mines are numbered column by column: cell (2, 3) is bit 2 * kHeight + 3. The Inside test
        // keeps a cell off the board from setting another cell's bit.
        if (rules::Inside(x, y)) board.spentMines.set(static_cast<std::size_t>(x * rules::kHeight + y));
    }
    // Counts sixtieths of a second, so 1.5 s is frame 90; rounding keeps a time a hair below a
    // frame from counting as the one before.
    board.hazardFrames = static_cast<std::uint32_t>(std::lround(scene.context().clock.time() * 60.0));
    return board;
}

}  // namespace Quillmarch::sim
