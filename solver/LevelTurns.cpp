/*
 * Turns or mirrors a level together with the moves played on it. One mapping, Turn, serves both
 * cells and directions, so a sequence put through TurnMove letter by letter fits the level that
 * TurnLevel gives for the same turn.
 */
#include "solver/LevelTurns.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace Quillmarch::solver {

namespace {

constexpr int LAST = TilemapData::MAX_WIDTH - 1;
static_assert(TilemapData::MAX_WIDTH == TilemapData::MAX_HEIGHT, "turns need a square field");

// Cells when `last` is the last column, directions when it is 0.
std::pair<int, int> Turn(int x, int y, int turn, int last) {
    // The swap must come first: turn 5 (4 + 1) takes cell (1, 7) to (7, 1) and then to (2, 1).
    // With `last` 0 a mirror only changes the sign, so up (0, -1) becomes (-1, 0) and then (1, 0),
    // right.
    if (turn & 4) std::swap(x, y);
    if (turn & 1) x = last - x;
    if (turn & 2) y = last - y;
    return {x, y};
}

// Boosters push up, right, down, left for the values 0 to 3; so do the moves in this order.
constexpr std::array<std::pair<int, int>, 4> kDirections{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
constexpr std::array<char, 4> kMoves{'U', 'R', 'D', 'L'};

int TurnDirection(int index, int turn) {
    const auto [dx, dy] = kDirections[static_cast<std::size_t>(index)];
    // A turn maps the four directions onto each other, so the search below finds one for every
    // index from 0 to 3.
    const auto turned = Turn(dx, dy, turn, 0);
    const auto* it = std::find(kDirections.begin(), kDirections.end(), turned);
    return static_cast<int>(it - kDirections.begin());
}

}  // namespace

char TurnMove(char move, int turn) {
    const auto* it = std::find(kMoves.begin(), kMoves.end(), move);
    if (it == kMoves.end()) return move;
    return kMoves[static_cast<std::size_t>(TurnDirection(static_cast<int>(it - kMoves.begin()), turn))];
}

std::optional<TilemapData> TurnLevel(const TilemapData& level, int turn) {
    const auto blades = std::count_if(level.tiles.begin(), level.tiles.end(),
                                      [](const TileData& c) { return c.tileTypeData.tileType == TileType::Sawblade; });
    if (blades > 2) return std::nullopt;
    TilemapData turned = level;
    // The copy keeps the level's other fields, but its cells must go before the turned ones are
    // written, or old ones could stay at their unturned places.
    turned.tiles.clear();
    turned.hasBeenInitialized = false;
    turned.EnsureInitialized();
    for (const TileData& cell : level.tiles) {
        const auto [x, y] = Turn(cell.x, cell.y, turn, LAST);
        TileTypeData tile = cell.tileTypeData;
        if (tile.tileType == TileType::Booster && tile.tileValue >= 0 && tile.tileValue < 4)
            tile.tileValue = TurnDirection(tile.tileValue, turn);
        turned.UpdateTile(x, y, tile, cell.tileObjectData);
    }
    for (ObstacleData& o : turned.obstacles) {
        std::tie(o.fromX, o.fromY) = Turn(o.fromX, o.fromY, turn, LAST);
        std::tie(o.toX, o.toY) = Turn(o.toX, o.toY, turn, LAST);
    }
    return turned;
}

}  // namespace Quillmarch::solver
