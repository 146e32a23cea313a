#include "solver/Traps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "rules/SlideRule.h"

namespace Quillmarch::solver {

namespace {

using Cell = std::pair<int, int>;

constexpr int W = TilemapData::MAX_WIDTH;
constexpr int H = TilemapData::MAX_HEIGHT;
// Booster directions 0..3 push up, right, down, left; up leads to the row above.
constexpr std::array<Cell, 4> kSteps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

std::string Name(Cell c) { return "cell (" + std::to_string(c.first) + ", " + std::to_string(c.second) + ")"; }

class Grid {
public:
    explicit Grid(const TilemapData& level) {
        for (const TileData& t : level.tiles) {
            if (t.x >= 0 && t.x < W && t.y >= 0 && t.y < H) _cells[static_cast<std::size_t>(t.x * H + t.y)] = t;
        }
    }
    const TileData& At(Cell c) const { return _cells[static_cast<std::size_t>(c.first * H + c.second)]; }
    TileType Kind(Cell c) const { return At(c).tileTypeData.tileType; }
    static bool Inside(Cell c) { return c.first >= 0 && c.first < W && c.second >= 0 && c.second < H; }

    // Where a slide from `from` along `step` stops, as the movement resolves it: in front of a
    // wall or the field's edge, or on a booster or sticky tile. `path` gets every cell passed.
    Cell Slide(Cell from, Cell step, std::vector<Cell>& path) const {
        const auto next = [&](Cell at) -> std::optional<Cell> {
            const Cell ahead{at.first + step.first, at.second + step.second};
            if (!Inside(ahead)) return std::nullopt;
            return ahead;
        };
        // The game's own slide rule; every cell it enters is passed, a wall is not entered.
        const auto kind = [&](Cell c) {
            if (rules::KindOf(Kind(c)).stop != rules::SlideStop::StopBefore) path.push_back(c);
            return Kind(c);
        };
        return rules::FurthestPlace(from, next, kind);
    }

    // The whole move from `from` along `step`, boosters relaunching: the cell where it ends, or
    // none when boosters relaunch it for ever (`loop` then holds the boosters of the cycle).
    std::optional<Cell> Move(Cell from, Cell step, std::vector<Cell>& path, std::vector<Cell>* loop = nullptr) const {
        std::vector<Cell> boosters;
        Cell at = Slide(from, step, path);
        while (at != from && rules::KindOf(Kind(at)).relaunches) {
            for (std::size_t i = 0; i < boosters.size(); ++i) {
                if (boosters[i] != at) continue;
                if (loop) loop->assign(boosters.begin() + static_cast<long>(i), boosters.end());
                return std::nullopt;
            }
            boosters.push_back(at);
            const int dir = At(at).tileTypeData.tileValue;
            if (dir < 0 || dir > 3) break;
            step = kSteps[static_cast<std::size_t>(dir)];
            from = at;
            at = Slide(from, step, path);
        }
        return at;
    }

private:
    std::array<TileData, W * H> _cells{};
};

void BoosterCycles(const Grid& grid, std::vector<std::string>& out) {
    std::set<std::set<Cell>> reported;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const Cell c{x, y};
            if (grid.Kind(c) != TileType::Booster) continue;
            const int dir = grid.At(c).tileTypeData.tileValue;
            if (dir < 0 || dir > 3) continue;
            std::vector<Cell> path, loop;
            // As if an army had just stopped on this booster.
            if (grid.Move(c, kSteps[static_cast<std::size_t>(dir)], path, &loop)) continue;
            const std::set<Cell> members(loop.begin(), loop.end());
            if (!members.count(c) || !reported.insert(members).second) continue;
            std::string cycle;
            for (const Cell& b : members) cycle += (cycle.empty() ? "" : ", ") + Name(b).substr(5);
            out.push_back(Name(*members.begin()) + ": boosters " + cycle + " relaunch an army for ever");
        }
    }
}

// Every cell an army can stand on (`reached`) or slide across (`passed`), from any player army's
// cell, ignoring what stands in the way.
struct Reach {
    std::set<Cell> reached, passed;
    bool Covers(Cell c) const { return reached.count(c) || passed.count(c); }
};

Reach ArmiesReach(const Grid& grid) {
    Reach reach;
    std::vector<Cell> todo;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (grid.At({x, y}).tileObjectData.objectType == TileObjectType::Player &&
                reach.reached.insert({x, y}).second)
                todo.push_back({x, y});
        }
    }
    while (!todo.empty()) {
        const Cell at = todo.back();
        todo.pop_back();
        for (const Cell& step : kSteps) {
            std::vector<Cell> path;
            const std::optional<Cell> end = grid.Move(at, step, path);
            reach.passed.insert(path.begin(), path.end());
            if (end && reach.reached.insert(*end).second) todo.push_back(*end);
        }
    }
    return reach;
}

void UnreachableEnemies(const Grid& grid, const Reach& reach, std::vector<std::string>& out) {
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (grid.At({x, y}).tileObjectData.objectType == TileObjectType::Enemy && !reach.Covers({x, y}))
                out.push_back(Name({x, y}) + ": no army can ever reach this enemy");
        }
    }
}

// Lists cells as "(x, y), (x, y)", at most `shown` of them and then how many more.
std::string CellList(const std::vector<Cell>& cells, std::size_t shown = 6) {
    std::string text;
    for (std::size_t i = 0; i < cells.size() && i < shown; ++i) text += (i ? ", " : "") + Name(cells[i]).substr(5);
    if (cells.size() > shown) text += " and " + std::to_string(cells.size() - shown) + " more";
    return text;
}

ArmyGrowth GrowArmy(const Grid& grid, const Reach& reach) {
    std::vector<Cell> armies, adds, doubles;
    std::int64_t start = 0, added = 0;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const TileObjectData& object = grid.At({x, y}).tileObjectData;
            const std::int64_t value = std::max<std::int64_t>(object.objectValue, 0);
            if (object.objectType == TileObjectType::Player) {
                armies.push_back({x, y});
                start += value;
            } else if (reach.Covers({x, y}) && object.objectType == TileObjectType::Add) {
                adds.push_back({x, y});
                added += value;
            } else if (reach.Covers({x, y}) && object.objectType == TileObjectType::Double) {
                doubles.push_back({x, y});
            }
        }
    }
    ArmyGrowth growth;
    if (armies.empty()) return growth;
    // The largest order: every merge and every add before every doubling.
    growth.soldiers = start + added;
    growth.cell = armies.front();
    if (!adds.empty()) growth.cell = adds.back();
    std::size_t doubled = 0;
    for (const Cell& d : doubles) {
        if (growth.soldiers > MAX_SPAWNED_SOLDIERS) break;
        growth.soldiers *= 2;
        growth.cell = d;
        ++doubled;
    }
    growth.path = armies.size() > 1 ? "the armies at " + CellList(armies) + " merged (" + std::to_string(start) + ")"
                                    : "the army at " + CellList(armies) + " (" + std::to_string(start) + ")";
    if (!adds.empty()) growth.path += ", adding at " + CellList(adds) + " (+" + std::to_string(added) + ")";
    if (doubled) {
        growth.path += ", doubled at " + CellList({doubles.begin(), doubles.begin() + static_cast<long>(doubled)});
    }
    return growth;
}

void LoneSawbladeEnds(const Grid& grid, std::vector<std::string>& out) {
    // Ends pair two by two in column order; an odd one out carries no blade.
    std::map<int, std::vector<Cell>> ends;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (grid.Kind({x, y}) == TileType::Sawblade) ends[grid.At({x, y}).tileTypeData.tileValue].push_back({x, y});
        }
    }
    for (const auto& [track, cells] : ends) {
        if (cells.size() % 2) {
            out.push_back(Name(cells.back()) + ": sawblade end of track " + std::to_string(track) +
                          " has no partner, so no blade runs from it");
        }
    }
}

}  // namespace

ArmyGrowth LargestArmy(const TilemapData& level) {
    const Grid grid(level);
    return GrowArmy(grid, ArmiesReach(grid));
}

std::vector<std::string> FindTraps(const TilemapData& level) {
    const Grid grid(level);
    std::vector<std::string> out;
    const Reach reach = ArmiesReach(grid);
    BoosterCycles(grid, out);
    UnreachableEnemies(grid, reach, out);
    LoneSawbladeEnds(grid, out);
    if (const ArmyGrowth growth = GrowArmy(grid, reach); growth.soldiers > MAX_SPAWNED_SOLDIERS) {
        out.push_back(Name(growth.cell) + ": an army can reach " + std::to_string(growth.soldiers) +
                      " soldiers here, above the limit of " + std::to_string(MAX_SPAWNED_SOLDIERS) +
                      " in one army: " + growth.path);
    }
    return out;
}

}  // namespace Quillmarch::solver
