/*
 * Draws random level layouts from a seeded stream of numbers and keeps those that a solver and a
 * rating accept. RandomLayout builds a Room: walls first, then special tiles, then objects, each
 * placed on ground still free. Generate loops over such layouts, dropping each at the first test
 * it fails, and asks TargetsOf and MissedTarget what a tier demands. The stream in LayoutDraws is
 * the shared state: one draw more, fewer or in another place changes what is drawn after it.
 * ParseMechanics and ParseTier turn names into the values these use.
 */
#include "solver/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "solver/Traps.h"

namespace Quillmarch::solver {

namespace {

constexpr std::array<std::pair<std::string_view, Mechanic>, 8> kMechanicNames{{
    {"merge", Mechanic::Merge},
    {"power-ups", Mechanic::PowerUps},
    {"battles", Mechanic::Battles},
    {"sticky", Mechanic::Sticky},
    {"boosters", Mechanic::Boosters},
    {"mines", Mechanic::Mines},
    {"sawblades", Mechanic::Sawblades},
    {"obstacles", Mechanic::Obstacles},
}};

using Cell = std::pair<int, int>;

bool Has(const std::vector<Mechanic>& mechanics, Mechanic m) {
    return std::find(mechanics.begin(), mechanics.end(), m) != mechanics.end();
}

// Builds the room cell by cell; objects go on plain ground that nothing else has taken.
class Room {
public:
    // The order matters: the border and an inner pattern come first, the notch then cuts through
    // both, and the last Scatter only fills ground that is left. Nothing here checks that the room
    // hangs together; Generate drops a layout that its solve does not call solvable.
    Room(LayoutDraws& draws, int width, int height) : _draws(draws), _width(width), _height(height) {
        _level.EnsureInitialized();
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                Set({x, y}, border ? TileType::Wall : TileType::Tile, 0);
            }
        }
        switch (draws.Between(0, 3)) {
            case 0:
                Pillars();
                break;
            case 1:
                Rooms();
                break;
            case 2:
                Corridors();
                break;
            default:
                Scatter(18);
                break;
        }
        if (draws.Chance(40)) Notch();
        Scatter(6);
    }

    // A special tile is not ground either, so Tiles and Objects never put two things on one cell.
    bool IsGround(Cell c) const {
        const TileData cell = _level.GetTile(c.first, c.second, false);
        return cell.tileTypeData.tileType == TileType::Tile && cell.tileObjectData.objectType == TileObjectType::None;
    }

    // A free ground cell, or none when the room is full.
    std::optional<Cell> FreeCell() {
        std::vector<Cell> free;
        for (int x = 1; x < _width - 1; ++x)
            for (int y = 1; y < _height - 1; ++y)
                if (IsGround({x, y})) free.push_back({x, y});
        // Has to come before the draw: Between(0, -1) would divide by a range of 0.
        if (free.empty()) return std::nullopt;
        return free[static_cast<std::size_t>(_draws.Between(0, static_cast<int>(free.size()) - 1))];
    }

    void Set(Cell c, TileType type, std::int32_t value) {
        TileData cell = _level.GetTile(c.first, c.second, false);
        TileTypeData tile;
        tile.tileType = type;
        tile.tileValue = value;
        _level.UpdateTile(c.first, c.second, tile, cell.tileObjectData);
    }

    void Tiles(int count, TileType type, int lo, int hi) {
        for (int i = 0; i < count; ++i)
            if (auto c = FreeCell()) Set(*c, type, _draws.Between(lo, hi));
    }

    // When the room is full the rest are dropped without a word, so a layout can hold fewer
    // objects than asked for.
    void Objects(int count, TileObjectType type, int lo, int hi) {
        for (int i = 0; i < count; ++i) {
            auto c = FreeCell();
            if (!c) return;
            const TileData cell = _level.GetTile(c->first, c->second, false);
            _level.UpdateTile(c->first, c->second, cell.tileTypeData, TileObjectData(type, _draws.Between(lo, hi)));
        }
    }

    // Two to three cells of free ground in a straight line from a random free cell, or none.
    std::optional<std::pair<Cell, Cell>> Run() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto start = FreeCell();
            if (!start) return std::nullopt;
            const bool across = _draws.Chance(50);
            // The length is the distance to the end cell: from (3, 4) across with length 2, the
            // cells (3, 4), (4, 4) and (5, 4) are tested.
            const int length = _draws.Between(2, 3);
            const Cell end{start->first + (across ? length : 0), start->second + (across ? 0 : length)};
            bool clear = true;
            // Stops at the first cell that is not ground, which the room's edge is, so no cell
            // outside the room is read.
            for (int k = 0; k <= length && clear; ++k)
                clear = IsGround({start->first + (across ? k : 0), start->second + (across ? 0 : k)});
            if (clear) return std::pair{*start, end};
        }
        return std::nullopt;
    }

    TilemapData& Level() { return _level; }

private:
    // Single blocks here and there.
    void Scatter(int percent) {
        for (int x = 1; x < _width - 1; ++x)
            for (int y = 1; y < _height - 1; ++y)
                if (IsGround({x, y}) && _draws.Chance(percent)) Set({x, y}, TileType::Wall, 0);
    }

    // Blocks on every other cell of a lattice, a few of them left out.
    void Pillars() {
        const int px = _draws.Between(0, 1);
        const int py = _draws.Between(0, 1);
        // With a width of 9, px 1 gives columns 1, 3, 5, 7 and px 0 gives 2, 4, 6.
        for (int x = 2 - px; x < _width - 1; x += 2)
            for (int y = 2 - py; y < _height - 1; y += 2)
                if (_draws.Chance(75)) Set({x, y}, TileType::Wall, 0);
    }

    // A wall across the room, whole but for one or two doorways.
    void Partition(bool across, int at) {
        const int length = across ? _width : _height;
        const int doors = _draws.Between(1, 2);
        std::vector<int> open(static_cast<std::size_t>(doors));
        // Both doors may fall on the same cell, which leaves one doorway. The range skips the
        // border cells 0 and length - 1.
        for (int& door : open) door = _draws.Between(1, length - 2);
        for (int k = 1; k < length - 1; ++k) {
            if (std::find(open.begin(), open.end(), k) != open.end()) continue;
            Set(across ? Cell{k, at} : Cell{at, k}, TileType::Wall, 0);
        }
    }

    // Two or three rooms joined by doorways.
    void Rooms() {
        const bool across = _draws.Chance(50);
        const int length = across ? _height : _width;
        // Leaves at least one line of cells on each side: with length 7 the wall is at 2, 3 or 4,
        // between the borders at 0 and 6.
        Partition(across, _draws.Between(2, length - 3));
        if (_draws.Chance(50)) {
            const int other = across ? _width : _height;
            Partition(!across, _draws.Between(2, other - 3));
        }
    }

    // Lanes between long walls, each wall broken once or twice.
    void Corridors() {
        const bool across = _draws.Chance(50);
        const int length = across ? _height : _width;
        // Walls stand 2 or 3 apart, so the lanes between them are one or two cells wide; the bound
        // keeps a lane before the far border.
        for (int at = 2 + _draws.Between(0, 1); at < length - 2; at += 2 + _draws.Between(0, 1)) Partition(across, at);
    }

    // A corner of the room cut away, walled off from the rest.
    void Notch() {
        // At most half the room less one: width 10 gives 2 to 4. The max keeps the range from
        // turning over in a narrow room.
        const int w = _draws.Between(2, std::max(2, _width / 2 - 1));
        const int h = _draws.Between(2, std::max(2, _height / 2 - 1));
        const bool right = _draws.Chance(50);
        const bool bottom = _draws.Chance(50);
        const int x0 = right ? _width - w : 0;
        const int y0 = bottom ? _height - h : 0;
        for (int x = x0; x < x0 + w; ++x)
            for (int y = y0; y < y0 + h; ++y) Set({x, y}, TileType::None, 0);
        // The notch's inner edges become the room's wall.
        for (int x = 0; x < _width; ++x) {
            for (int y = 0; y < _height; ++y) {
                const bool inNotch = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
                // Diagonal neighbours count too, so the new wall has no gap at its corner. For a
                // notch of width 2 at the right of a room 9 wide, x0 is 7 and the wall stands at x
                // = 6.
                const bool nextToNotch = !inNotch && x >= x0 - 1 && x <= x0 + w && y >= y0 - 1 && y <= y0 + h;
                if (nextToNotch) Set({x, y}, TileType::Wall, 0);
            }
        }
    }

    LayoutDraws& _draws;
    int _width;
    int _height;
    TilemapData _level;
};

}  // namespace

bool ParseMechanics(std::string_view list, std::vector<Mechanic>& mechanics, std::string& problem) {
    mechanics.clear();
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        // A trailing comma is accepted, since the rest is then empty and the loop ends; an empty
        // name before a comma is refused as unknown.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // Accepted but adds nothing, as every layout has walls.
        if (name == "walls") continue;
        const auto it = std::find_if(kMechanicNames.begin(), kMechanicNames.end(),
                                     [&](const auto& entry) { return entry.first == name; });
        if (it == kMechanicNames.end()) {
            problem = "unknown mechanic \"" + std::string(name) +
                      "\" (walls, merge, power-ups, battles, sticky, boosters, mines, sawblades, obstacles)";
            return false;
        }
        if (!Has(mechanics, it->second)) mechanics.push_back(it->second);
    }
    return true;
}

std::uint64_t LayoutDraws::Scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Both ends are included, and hi must not be below lo. A range of one value, such as Between(0,
// 0), still uses up a draw.
int LayoutDraws::Between(int lo, int hi) {
    // splitmix64: the same numbers from every standard library.
    _state += 0x9E3779B97F4A7C15ull;
    return lo + static_cast<int>(Scramble(_state) % static_cast<std::uint64_t>(hi - lo + 1));
}

TilemapData RandomLayout(const std::vector<Mechanic>& mechanics, LayoutDraws& draws) {
    Room room(draws, draws.Between(7, TilemapData::MAX_WIDTH), draws.Between(7, TilemapData::MAX_HEIGHT));
    if (Has(mechanics, Mechanic::Sticky)) room.Tiles(draws.Between(2, 4), TileType::Sticky, 0, 0);
    if (Has(mechanics, Mechanic::Boosters)) room.Tiles(draws.Between(2, 3), TileType::Booster, 0, 3);
    if (Has(mechanics, Mechanic::Mines)) room.Tiles(draws.Between(2, 3), TileType::Minefield, 1, 3);
    if (Has(mechanics, Mechanic::Sawblades)) {
        if (auto run = room.Run()) {
            room.Set(run->first, TileType::Sawblade, 1);
            room.Set(run->second, TileType::Sawblade, 1);
        }
    }
    if (Has(mechanics, Mechanic::Obstacles)) {
        // Only the two ends are recorded; the cells stay ground, so objects placed later may stand
        // there.
        if (auto run = room.Run())
            room.Level().obstacles.push_back(
                {run->first.first, run->first.second, run->second.first, run->second.second});
    }
    const bool merge = Has(mechanics, Mechanic::Merge);
    // With merging, two or three player objects of value 2 to 4 are asked for instead of one of 2
    // to 6, and the enemies' upper limit rises from 5 to 8.
    room.Objects(merge ? draws.Between(2, 3) : 1, TileObjectType::Player, 2, merge ? 4 : 6);
    room.Objects(Has(mechanics, Mechanic::Battles) ? draws.Between(2, 3) : 1, TileObjectType::Enemy, 1, merge ? 8 : 5);
    if (Has(mechanics, Mechanic::PowerUps)) {
        room.Objects(draws.Between(1, 2), TileObjectType::Add, 1, 4);
        room.Objects(draws.Between(0, 1), TileObjectType::Double, 0, 0);
    }
    TilemapData level = room.Level();
    level.id = 1;
    level.isActive = true;
    return level;
}

bool ParseTier(std::string_view name, Tier& tier, std::string& problem) {
    constexpr std::array<std::pair<std::string_view, Tier>, 4> names{{
        {"easy", Tier::Easy},
        {"medium", Tier::Medium},
        {"hard", Tier::Hard},
        {"expert", Tier::Expert},
    }};
    for (const auto& [n, t] : names) {
        if (n == name) {
            tier = t;
            return true;
        }
    }
    problem = "unknown tier \"" + std::string(name) + "\" (easy, medium, hard, expert)";
    return false;
}

// What a tier does not set keeps the default of TierTargets: Easy sets only the par limits, and
// Expert sets no upper par.
TierTargets TargetsOf(Tier tier) {
    TierTargets t;
    switch (tier) {
        case Tier::Easy:
            t.minPar = 2;
            t.maxPar = 3;
            break;
        case Tier::Medium:
            t.minPar = 4;
            t.maxPar = 5;
            // 1.0 makes this a real division; 1 / 20 would be 0, and MissedTarget would then
            // refuse every rating.
            t.maxRandomWinShare = 1.0 / 20;
            t.spoilableBy = 3;
            break;
        case Tier::Hard:
            t.minPar = 6;
            t.maxPar = 8;
            t.maxShortestSolutions = 3;
            t.minDeadEndShare = 0.25;
            t.maxRandomWinShare = 1.0 / 500;
            t.spoilableBy = 3;
            break;
        case Tier::Expert:
            t.minPar = 9;
            t.maxShortestSolutions = 1;
            t.minDeadEndShare = 0.5;
            t.maxRandomWinShare = 1.0 / 10000;
            t.spoilableBy = 3;
            break;
    }
    return t;
}

// Empty when all targets are met, otherwise the first miss. The limits differ at the edge: for
// Hard a dead-end share of exactly 0.25 passes, a random win share equal to its limit does not,
// and a first spoiling move of 3 passes where 4 or none fails.
std::string MissedTarget(const TierTargets& targets, int par, const LevelRating& rating) {
    if (par < targets.minPar) return "par below " + std::to_string(targets.minPar);
    if (targets.maxPar && par > *targets.maxPar) return "par above " + std::to_string(*targets.maxPar);
    if (targets.maxShortestSolutions && rating.shortestSolutions > *targets.maxShortestSolutions)
        return "too many shortest solutions";
    if (rating.deadEndShare < targets.minDeadEndShare) return "too few dead ends";
    if (rating.randomWinShare >= targets.maxRandomWinShare) return "random moves win too often";
    if (targets.spoilableBy && (!rating.firstSpoilingMove || *rating.firstSpoilingMove > *targets.spoilableBy))
        return "cannot be spoilt early";
    return {};
}

std::vector<Generated> Generate(const GenerateOptions& options,
                                const std::function<SolveResult(const TilemapData&)>& solve, const RateLayout& rate) {
    LayoutDraws draws(options.seed);
    const std::optional<TierTargets> targets =
        options.tier ? std::optional<TierTargets>(TargetsOf(*options.tier)) : std::nullopt;
    const int minPar = targets ? targets->minPar : options.minPar;
    std::vector<Generated> kept;
    // Layouts thrown out count as tries, so the loop ends even when nothing is kept.
    for (int i = 0; i < options.tries && static_cast<int>(kept.size()) < options.count; ++i) {
        if (options.progress) options.progress(i, static_cast<int>(kept.size()));
        TilemapData level = RandomLayout(options.mechanics, draws);
        // A layout that `levels check` would refuse (boosters relaunching an army for ever, say)
        // is not worth solving.
        if (!FindTraps(level).empty()) continue;
        SolveResult result = solve(level);
        if (!result.solvable || result.fragile) continue;
        const int par = static_cast<int>(result.moves.size());
        if (par < minPar || (targets && targets->maxPar && par > *targets->maxPar)) continue;
        std::optional<LevelRating> rating;
        if (targets) {
            // Without rate, a tier's other targets cannot be tested and nothing is kept.
            if (!rate) continue;
            rating = rate(level, result);
            if (!rating || !MissedTarget(*targets, par, *rating).empty()) continue;
        }
        level.par = static_cast<std::int32_t>(par);
        kept.push_back({std::move(level), std::move(result), rating});
        if (options.found && !options.found(kept.back())) break;
    }
    // Longest win first; stable, so pars 6, 8, 6 come out as 8 and then the two 6s in the order
    // drawn.
    std::stable_sort(kept.begin(), kept.end(), [](const Generated& a, const Generated& b) {
        return a.result.moves.size() > b.result.moves.size();
    });
    return kept;
}

}  // namespace Quillmarch::solver
