#pragma once

#include <memory>

#include "solver/SimGame.h"
#include "solver/StateKey.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// A settled position written as a level of its own, so that the search goes on from it without
// replaying the moves that led there: the level's record with the armies, enemies and power-ups
// where they stand now, and its spent mines laid as plain tiles (a spent mine is harmless and
// movement passes over a minefield). Only the soldiers' places within their cells are drawn
// afresh when a game starts from it.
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

// The record of the position `game` stands at, from the record its level was built from.
TilemapData PositionRecord(sim::HeadlessGame& game, const TilemapData& level);

// The position `game` stands at, restaged; null unless it is settled. `from` is the restaged
// position the game started from, none for the level's own start.
std::shared_ptr<const Restaged> Restage(sim::HeadlessGame& game, const LevelRef& level, const Restaged* from);

}  // namespace Quillmarch::solver
