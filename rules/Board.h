#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/Layout.h"

namespace Quillmarch::rules {

// An army of either side: the cell it stands on and its soldiers.
struct Army {
    Cell cell;
    std::int32_t soldiers = 0;
    friend bool operator==(const Army&, const Army&) = default;
};

enum class PowerKind : std::uint8_t { Add, Double };

// A power-up still standing on its cell; `add` is what an Add power-up brings.
struct PowerUp {
    Cell cell;
    PowerKind kind = PowerKind::Add;
    std::int32_t add = 0;
    friend bool operator==(const PowerUp&, const PowerUp&) = default;
};

// A position of a level between two swipes, with nothing moving: a value, cheap to copy and to
// hash, so that a search can hold many. The layout is shared by every board of the level.
struct Board {
    std::shared_ptr<const Layout> layout;
    // The player's armies in the order a swipe moves them, which decides which of two armies in
    // a line moves first.
    std::vector<Army> armies;
    // The enemy armies still standing, in the order the level spawned them.
    std::vector<Army> enemies;
    std::vector<PowerUp> powerUps;
    // Mines that went off, by cell index: a spent mine is harmless.
    std::bitset<kCells> spentMines;
    // Game time, in frames of 1/60 s, since the blades and obstacles started: their phase. Only
    // told apart on layouts that have them.
    std::uint32_t hazardFrames = 0;

    // Equal boards of one level hash equal.
    std::uint64_t Hash() const;
    // The same position: the same layout and the same armies, enemies, power-ups and mines (and
    // hazard phase, where there are hazards).
    friend bool operator==(const Board& a, const Board& b);
};

// The start of a level record: armies, enemies and power-ups where the level puts them, in the
// order the game spawns them (column by column), and the mines under the starting armies already
// gone off, as they do as soon as the level starts.
Board StartBoard(const TilemapBase& level);
// The same with a layout already made from `level`.
Board StartBoard(const TilemapBase& level, std::shared_ptr<const Layout> layout);

}  // namespace Quillmarch::rules
