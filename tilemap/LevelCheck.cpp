/*
 * Checks a level record in memory against the rules of the level files and gathers a text for what
 * is wrong, without changing the record. CheckLevelProblems runs the table kChecks in order, and
 * the checks append to one shared list, so the list keeps the table's order. The id, cell and
 * obstacle checks run on any record; the extents and player checks run only while the list is
 * still empty, because they rely on cells that lie on the grid and are given once. CheckLevel does
 * the same work and keeps just the first text.
 */
#include "tilemap/LevelCheck.h"

#include <array>
#include <span>
#include <tuple>

#include "rules/TileKinds.h"

namespace Quillmarch {

namespace {

using Problems = std::vector<std::string>;
constexpr auto kWidth = TilemapData::MAX_WIDTH;
constexpr auto kHeight = TilemapData::MAX_HEIGHT;

std::string Num(std::int32_t n) { return std::to_string(n); }

std::string CellName(const TileData& cell) { return "(" + Num(cell.x) + ", " + Num(cell.y) + ")"; }

bool OnGrid(std::int32_t x, std::int32_t y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

void CheckID(const TilemapData& level, Problems& out) {
    if (level.id < 1) out.push_back("id: " + Num(level.id) + " is below 1");
}

// Doubles as the test for which objects carry a soldier count: it gives null for the rest, numbers
// that are no object kind included, and CheckCellContents then leaves their objectValue alone.
const char* ArmyName(TileObjectType type) {
    switch (type) {
        case TileObjectType::Player:
            return "a player army";
        case TileObjectType::Enemy:
            return "an enemy army";
        case TileObjectType::Add:
            return "a power-up";
        default:
            return nullptr;
    }
}

// The problems of one cell that need no other cell.
void CheckCellContents(const TileData& cell, const std::string& path, Problems& out) {
    const TileType tileType = cell.tileTypeData.tileType;
    if (!rules::IsTileKind(tileType)) {
        out.push_back(path + ".tileTypeData.tileType: " + Num(static_cast<std::int32_t>(tileType)) +
                      " is not a tile kind (0.." + Num(static_cast<std::int32_t>(rules::AllTileKinds().size()) - 1) +
                      ")");
    }
    if (const auto wrong = rules::NumberProblem(tileType, cell.tileTypeData.tileValue)) {
        out.push_back(path + ".tileTypeData.tileValue: " + *wrong);
    }
    const auto objectType = static_cast<std::int32_t>(cell.tileObjectData.objectType);
    if (objectType < 0 || objectType > static_cast<std::int32_t>(TileObjectType::Double)) {
        out.push_back(path + ".tileObjectData.objectType: " + Num(objectType) + " is not an object kind (0..4)");
    }
    // IsTileKind is asked first so that KindOf is called just for real kinds; a bad tile type
    // already has its own text above.
    if (cell.tileObjectData.objectType == TileObjectType::Player && rules::IsTileKind(tileType) &&
        !rules::KindOf(tileType).holdsArmy) {
        out.push_back(path + ".tileObjectData.objectType: a player army stands on the empty cell " + CellName(cell));
    }
    const std::int32_t soldiers = cell.tileObjectData.objectValue;
    if (const char* army = ArmyName(cell.tileObjectData.objectType);
        army && (soldiers < 1 || soldiers > MAX_LEVEL_SOLDIERS)) {
        out.push_back(path + ".tileObjectData.objectValue: " + army + " of " + Num(soldiers) + " soldiers at " +
                      CellName(cell) + " is outside 1.." + Num(MAX_LEVEL_SOLDIERS));
    }
}

void CheckCells(const TilemapData& level, Problems& out) {
    // Holds for each cell the index in tiles, plus 1, of the entry that gave it first. The {}
    // matters, as 0 stands for a cell not given yet; without the plus 1, tiles[0] would look like
    // that too.
    std::array<std::array<std::size_t, kHeight>, kWidth> seen{};
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const TileData& cell = level.tiles[i];
        const std::string path = "tiles[" + std::to_string(i) + "]";
        if (cell.x < 0 || cell.x >= kWidth) {
            out.push_back(path + ".x: " + Num(cell.x) + " is outside 0..9");
            continue;
        }
        if (cell.y < 0 || cell.y >= kHeight) {
            out.push_back(path + ".y: " + Num(cell.y) + " is outside 0..9");
            continue;
        }
        std::size_t& first = seen[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
        if (first) {
            out.push_back(path + ": cell " + CellName(cell) + " is given twice, first in tiles[" +
                          std::to_string(first - 1) + "]");
            // The slot keeps the first entry's index, so a third entry for the same cell names
            // that one too. The contents of a repeated entry are not checked.
            continue;
        }
        first = i + 1;
        CheckCellContents(cell, path, out);
    }
}

void CheckObstacles(const TilemapData& level, Problems& out) {
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& o = level.obstacles[i];
        const std::string path = "obstacles[" + std::to_string(i) + "]";
        bool onGrid = true;
        for (const auto& [name, x, y] : {std::tuple{"from", o.fromX, o.fromY}, std::tuple{"to", o.toX, o.toY}}) {
            if (OnGrid(x, y)) continue;
            out.push_back(path + "." + name + ": cell (" + Num(x) + ", " + Num(y) + ") is outside the grid");
            onGrid = false;
        }
        if (onGrid && o.fromX == o.toX && o.fromY == o.toY) {
            out.push_back(path + ": it starts and ends on the same cell, so it never moves");
        }
    }
}

// offsetX..offsetX + realWidth - 1 and offsetY..offsetY + realHeight are the occupied part's columns and rows.
void CheckExtentsOnGrid(const TilemapData& level, Problems& out) {
    const auto range = [&out](const char* field, std::int32_t value, std::int32_t max) {
        if (value >= 0 && value <= max) return true;
        out.push_back(std::string(field) + ": " + Num(value) + " is outside 0.." + Num(max));
        return false;
    };
    // Each field is reported, so all four are tested before they are combined.
    const bool offsetX = range("offsetX", level.offsetX, kWidth - 1);
    // realWidth is a count and may be the full kWidth, while realHeight is a count minus 1 and so
    // stops at kHeight - 1.
    const bool width = range("realWidth", level.realWidth, kWidth);
    const bool offsetY = range("offsetY", level.offsetY, kHeight - 1);
    const bool height = range("realHeight", level.realHeight, kHeight - 1);
    const bool x = offsetX && width;
    const bool y = offsetY && height;
    // Added only when both numbers are in range, so the sum cannot overflow. With 10 columns,
    // offsetX 3 and realWidth 7 give 10 and pass, the last column being 9; realWidth 8 gives 11
    // and is reported.
    if (x && level.offsetX + level.realWidth > kWidth) {
        out.push_back("realWidth: " + Num(level.realWidth) + " columns from offsetX " + Num(level.offsetX) +
                      " run past the grid's last column 9");
    }
    // Here the sum is the last row itself: with 10 rows, offsetY 3 and realHeight 6 end on row 9
    // and pass, while realHeight 7 is reported.
    if (y && level.offsetY + level.realHeight > kHeight - 1) {
        out.push_back("realHeight: " + Num(level.realHeight) + " rows below offsetY " + Num(level.offsetY) +
                      " run past the grid's last row 9");
    }
}

// The authoring tools compute the extents from the cells; a record edited by hand must agree with them,
// or the level is built off centre.
void CheckExtentsAgainstCells(const TilemapData& level, Problems& out) {
    // UpdateExtents works on a copy, so the stored numbers remain to compare with and the caller's
    // record stays as it was.
    TilemapData computed = level;
    computed.UpdateExtents();
    const std::tuple<const char*, std::int32_t, std::int32_t> fields[] = {
        {"realWidth", level.realWidth, computed.realWidth},
        {"offsetX", level.offsetX, computed.offsetX},
        {"realHeight", level.realHeight, computed.realHeight},
        {"offsetY", level.offsetY, computed.offsetY},
    };
    for (const auto& [name, stored, expected] : fields) {
        if (stored != expected) {
            out.push_back(std::string(name) + ": " + Num(stored) + ", but the cells give " + Num(expected) +
                          " (the widest row's occupied cells and the column of its first, the tallest column's "
                          "occupied cells minus 1 and the row of its first)");
        }
    }
}

void CheckExtents(const TilemapData& level, Problems& out) {
    const std::size_t before = out.size();
    CheckExtentsOnGrid(level, out);
    // Comparing sizes asks about this check's own findings, whatever the list held before. Numbers
    // that run off the grid get just that text, not a second one about the cells.
    if (out.size() == before) CheckExtentsAgainstCells(level, out);
}

// A player army on a cell of type None does not count, and an inactive level passes without one.
void CheckHasPlayer(const TilemapData& level, Problems& out) {
    for (const TileData& cell : level.tiles) {
        if (cell.tileObjectData.objectType == TileObjectType::Player && cell.tileTypeData.tileType != TileType::None &&
            OnGrid(cell.x, cell.y)) {
            return;
        }
    }
    // Nothing could ever end such a level.
    if (level.isActive) out.push_back("tiles: an active level needs at least one player army");
}

struct Check {
    void (*run)(const TilemapData&, Problems&);
    // Runs only on a record whose earlier checks found nothing, as its findings would follow from theirs.
    bool needsSoundCells;
};

// In the order the problems are reported; a new rule of the level files joins this list.
constexpr Check kChecks[] = {
    {CheckID, false}, {CheckCells, false}, {CheckObstacles, false}, {CheckExtents, true}, {CheckHasPlayer, true},
};

}  // namespace

std::vector<std::string> CheckLevelProblems(const TilemapData& level) {
    Problems out;
    for (const Check& check : kChecks) {
        // Any earlier finding skips the check, an id or obstacle problem as well as one of the
        // cells; a problem of the extents likewise skips CheckHasPlayer.
        if (check.needsSoundCells && !out.empty()) continue;
        check.run(level, out);
    }
    return out;
}

std::string CheckLevel(const TilemapData& level) {
    const Problems problems = CheckLevelProblems(level);
    return problems.empty() ? std::string() : problems.front();
}

}  // namespace Quillmarch
