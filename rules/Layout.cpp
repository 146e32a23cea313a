/*
 * Builds the unchanging part of a level and answers where a slide leads and where a cell lies in
 * the world. FromLevel fills the tiles first, because the pass that gathers mines, boosters and
 * blade ends reads them back in cell order. After that the layout is handed out as const, so
 * boards can share it.
 */
#include "rules/Layout.h"

#include <bitset>

#include "rules/SlideRule.h"

namespace Quillmarch::rules {

namespace {

Cell CellAt(int x, int y) { return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)}; }

}  // namespace

std::shared_ptr<const Layout> Layout::FromLevel(const TilemapBase& level) {
    auto layout = std::make_shared<Layout>();
    std::bitset<kCells> seen;
    for (const TileData& t : level.tiles) {
        if (!Inside(t.x, t.y)) continue;
        const Cell c = CellAt(t.x, t.y);
        if (seen.test(static_cast<std::size_t>(c.Index()))) continue;
        seen.set(static_cast<std::size_t>(c.Index()));
        const TileType kind = Normalised(t.tileTypeData.tileType);
        layout->_tiles[static_cast<std::size_t>(c.Index())] = {kind, BuiltValue(kind, t.tileTypeData.tileValue)};
    }
    // Equal track ids pair two by two in build order; the earlier end is where the blade starts.
    std::vector<Cell> ends;
    for (int i = 0; i < kCells; ++i) {
        const Cell c = CellAt(i / kHeight, i % kHeight);
        if (layout->Kind(c) == TileType::Sawblade) ends.push_back(c);
        if (layout->Kind(c) == TileType::Minefield) layout->_mines.push_back(c);
        if (KindOf(layout->Kind(c)).relaunches) ++layout->_boosters;
    }
    std::vector<bool> taken(ends.size(), false);
    // Each end takes the next free end with its id: ids 4, 7, 4, 4 give one blade from the first
    // to the third, and the second and fourth, left without a partner, give none.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        for (std::size_t j = i + 1; j < ends.size(); ++j) {
            if (taken[j] || layout->At(ends[j]).value != layout->At(ends[i]).value) continue;
            taken[j] = true;
            layout->_blades.push_back({ends[i], ends[j]});
            break;
        }
    }
    for (const ObstacleData& o : level.obstacles) {
        if (Inside(o.fromX, o.fromY) && Inside(o.toX, o.toY)) {
            layout->_obstacles.push_back({CellAt(o.fromX, o.fromY), CellAt(o.toX, o.toY)});
        }
    }
    const std::array<float, 2> offset = level.GetOffset();
    layout->_offsetX = offset[0];
    layout->_offsetY = offset[1];
    return layout;
}

std::optional<Cell> Layout::Next(Cell c, Move move) {
    const GridStep step = StepOf(move);
    const int x = c.x + step.dx;
    const int y = c.y + step.dy;
    // Checked while still int, before narrowing to a Cell: up from row 0 gives -1 and answers
    // none.
    if (!Inside(x, y)) return std::nullopt;
    return CellAt(x, y);
}

Cell Layout::Furthest(Cell from, Move move) const {
    // The slide rule sees the grid only through these two callbacks, the next cell and a cell's
    // kind.
    return FurthestPlace(
        from, [move](Cell c) { return Next(c, move); }, [this](Cell c) { return Kind(c); });
}

Point Layout::World(Cell c) const {
    // Rows count downwards while Z grows up the screen, hence the subtraction: with an offset of
    // 5, row 2 lies at Z 3.
    return {static_cast<float>(c.x) + 0.5f - _offsetX, _offsetY - static_cast<float>(c.y)};
}

}  // namespace Quillmarch::rules
