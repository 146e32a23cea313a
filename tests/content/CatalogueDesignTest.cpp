/*
 * Judges the shipped levels as a set: no two may share a wall layout, and their par must climb
 * from the first levels to those that are replayed. The fixture loads the catalogue anew for each
 * test and keeps its active levels sorted by id, an order the curve test relies on when it
 * compares the first 20 with the last 20. Inactive levels take no part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "content/LevelAssets.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch {
namespace {

// Entries that are not TilemapData come out of the cast as null and are skipped. The sort makes
// the result independent of the order in the catalogue.
std::vector<std::shared_ptr<TilemapData>> ActiveLevels(const LevelsDatabase& db) {
    std::vector<std::shared_ptr<TilemapData>> out;
    for (const auto& base : db.levels) {
        auto level = std::dynamic_pointer_cast<TilemapData>(base);
        if (level && level->isActive) out.push_back(level);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return out;
}

// The level's walls as a picture cropped to its cells: '#' wall, 'o' any other tile, ' ' none;
// rows joined by '/'. The smallest of its eight turns and mirrors names the shape.
std::string WallShape(const TilemapData& level) {
    // The box starts inside out, beyond the 0..9 range of the cells, so the first tile sets all
    // four sides. A level without tiles keeps a negative size, the loops below do not run and its
    // shape is the empty string.
    int x0 = 10, y0 = 10, x1 = -1, y1 = -1;
    for (const TileData& c : level.tiles) {
        if (c.tileTypeData.tileType == TileType::None) continue;
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const auto at = [&](int x, int y) {
        const TileType t = level.GetTile(x0 + x, y0 + y, false).tileTypeData.tileType;
        return t == TileType::None ? ' ' : t == TileType::Wall ? '#' : 'o';
    };
    std::string best;
    // The three bits of the turn are independent: 4 swaps the axes, 1 mirrors x and 2 mirrors y.
    // Together they give the eight cases; a swap with one mirror, for example, is a quarter turn.
    for (int turn = 0; turn < 8; ++turn) {
        const bool swap = turn & 4;
        const int rows = swap ? w : h, cols = swap ? h : w;
        std::string picture;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // With the axes swapped a picture row runs along a level column, so r stays below
                // w and c below h, and the mirrors can use w and h unchanged.
                int x = swap ? r : c, y = swap ? c : r;
                if (turn & 1) x = w - 1 - x;
                if (turn & 2) y = h - 1 - y;
                picture += at(x, y);
            }
            // Keeps the row length in the text; without it a room of 2 by 3 could read the same as
            // one of 3 by 2.
            picture += '/';
        }
        if (best.empty() || picture < best) best = picture;
    }
    return best;
}

class CatalogueDesign : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = LoadCatalogue(content::ShippedLevelsDir());
        ASSERT_TRUE(loaded.database) << loaded.problems.front();
        levels = ActiveLevels(*loaded.database);
    }
    LoadedCatalogue loaded;
    std::vector<std::shared_ptr<TilemapData>> levels;
};

TEST_F(CatalogueDesign, NoTwoLevelsShareAWallShapeUpToTurnsAndMirrors) {
    std::map<std::string, int> seen;
    for (const auto& level : levels) {
        // The tutorial's first levels teach one swipe each on the same plain room.
        if (level->id <= 4) continue;
        // A shape already seen is not replaced, so the message can name the level that had it
        // first.
        const auto [it, added] = seen.emplace(WallShape(*level), level->id);
        EXPECT_TRUE(added) << "level " << level->id << " has the walls of level " << it->second;
    }
}

TEST_F(CatalogueDesign, TheCurveRisesToAReplayRangeOfLongLevels) {
    // Also guards the ranges below, which step 20 levels in from each end.
    ASSERT_GE(levels.size(), 80u);
    const auto meanPar = [](auto from, auto to) {
        // The start value 0.0 makes the sum a double. A level without a par counts as 0 here and
        // is named by the loop further down.
        return std::accumulate(from, to, 0.0, [](double sum, const auto& l) { return sum + l->par.value_or(0); }) /
               static_cast<double>(std::distance(from, to));
    };
    EXPECT_GE(meanPar(levels.end() - 20, levels.end()), 2.5 * meanPar(levels.begin(), levels.begin() + 20));
    const LevelsDatabase& db = *loaded.database;
    for (const auto& level : levels) {
        ASSERT_TRUE(level->par) << "level " << level->id;
        // The end of the range is exclusive: a level whose id equals maxRestartLevel is not
        // replayed.
        const bool replayed = level->id >= db.minRestartLevel && level->id < db.maxRestartLevel;
        if (replayed) {
            EXPECT_GE(*level->par, 6) << "level " << level->id << " is replayed";
        }
    }
}

}  // namespace
}  // namespace Quillmarch
