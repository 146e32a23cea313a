#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rules/Move.h"
#include "rules/TileKinds.h"
#include "tilemap/TilemapBase.h"

namespace Quillmarch::rules {

inline constexpr int kWidth = 10;
inline constexpr int kHeight = 10;
inline constexpr int kCells = kWidth * kHeight;

// A grid cell: column x from the left, row y from the top.
struct Cell {
    std::int8_t x = 0;
    std::int8_t y = 0;
    // Cells are numbered column by column, as the level builds them.
    int Index() const { return x * kHeight + y; }
    friend bool operator==(const Cell&, const Cell&) = default;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

inline bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

// Where a moving hazard runs: between the centres of two cells.
struct Track {
    Cell from;
    Cell to;
};

// A point on the ground plane in world units: X to the right, Z up the screen.
struct Point {
    float x = 0;
    float z = 0;
};

// The part of a level that never changes in play: each cell's tile kind and number, where the
// blades and obstacles run, and where the field stands in the world. Shared by every board of
// the level.
class Layout {
public:
    struct Tile {
        TileType kind = TileType::None;
        // A booster's direction, a mine's damage, a blade's track; 0 for the other kinds.
        std::int32_t value = 0;
    };

    // The layout of a level record: cells it leaves out are empty, the first record of a cell
    // counts, and sawblade ends pair two by two in build order as the game pairs them.
    static std::shared_ptr<const Layout> FromLevel(const TilemapBase& level);

    const Tile& At(Cell c) const { return _tiles[static_cast<std::size_t>(c.Index())]; }
    TileType Kind(Cell c) const { return At(c).kind; }
    // The cell one step on, or none outside the field.
    static std::optional<Cell> Next(Cell c, Move move);
    // Where an army standing on `from` stops when it slides along `move`.
    Cell Furthest(Cell from, Move move) const;
    // The cell's centre in the world, as the game places its tile.
    Point World(Cell c) const;

    // How many cells relaunch an army.
    int Boosters() const { return _boosters; }
    // The minefield cells, in build order.
    const std::vector<Cell>& Mines() const { return _mines; }
    const std::vector<Track>& Blades() const { return _blades; }
    const std::vector<Track>& Obstacles() const { return _obstacles; }
    // Whether anything moves on its own: what it does to an army depends on timing.
    bool HasMovingHazards() const { return !_blades.empty() || !_obstacles.empty(); }

private:
    std::array<Tile, kCells> _tiles{};
    int _boosters = 0;
    std::vector<Cell> _mines;
    std::vector<Track> _blades;
    std::vector<Track> _obstacles;
    float _offsetX = 0;
    float _offsetY = 0;
};

}  // namespace Quillmarch::rules
