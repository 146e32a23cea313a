#pragma once

#include <memory>
#include <optional>

#include "solver/SimGame.h"
#include "solver/StateKey.h"
#include "tilemap/TilemapData.h"

namespace engine {
class Scene;
}

namespace Quillmarch::solver {

// A settled position written as a level of its own (sim::BoardRecord), so that the search goes
// on from it without replaying the moves that led there. Only the soldiers' places within their
// cells are drawn afresh when a game starts from it.
struct Restaged {
    TilemapData record;
    // Plays the record; its catalogue is the level's own.
    LevelRef level;
    // Mines spent before the position, which its record no longer has.
    CellList spentMines;
};

// Whether positions of this level can be restaged: not where blades or obstacles move, whose
// phase no record holds.
bool CanRestage(const TilemapData& level);

// A level whose every load yields `record`, with the catalogue of `level` (loaded).
LevelRef PositionLevel(const LevelRef& level, const TilemapData& record);

// The board as it stands as a level of its own, with the catalogue of `level` (loaded); none
// unless it is settled on a level that can be restaged. `played`: the record it was built from.
std::optional<LevelRef> BoardAsLevel(const engine::Scene& board, const TilemapData& played, const LevelRef& level,
                                     TilemapData* record = nullptr);

// The position `game` stands at, restaged; null unless it is settled. `from` is the restaged
// position the game started from, none for the level's own start.
std::shared_ptr<const Restaged> Restage(sim::HeadlessGame& game, const LevelRef& level, const Restaged* from);

}  // namespace Quillmarch::solver
