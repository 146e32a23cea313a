/*
 * Checks the record of one level: its cell list, the extents worked out from the cells that have
 * ground, and the lookups by coordinates. A new record gets its 10 by 10 empty cells from
 * EnsureInitialized. UpdateTile then changes cells and brings the extents and offsets up to date
 * itself, so the tests read them without a further call.
 */
#include "tilemap/TilemapData.h"

#include <gtest/gtest.h>

namespace Quillmarch {
namespace {

TilemapData Record(std::initializer_list<std::pair<int, int>> ground) {
    TilemapData level;
    level.EnsureInitialized();
    for (const auto& [x, y] : ground) level.UpdateTile(x, y, {TileType::Tile, 0}, {});
    return level;
}

TEST(TilemapData, NewRecordHoldsHundredEmptyCellsInColumnOrder) {
    TilemapData level;
    level.EnsureInitialized();
    ASSERT_EQ(level.tiles.size(), 100u);
    // Cell (x, y) sits at index 10 * x + y, so y runs fastest.
    EXPECT_EQ(level.tiles[1].x, 0);
    EXPECT_EQ(level.tiles[1].y, 1);
    EXPECT_EQ(level.tiles[10].x, 1);
    EXPECT_EQ(level.tiles[10].y, 0);
    EXPECT_EQ(level.tiles[99].x, 9);
    EXPECT_EQ(level.tiles[99].y, 9);
    for (const TileData& cell : level.tiles) EXPECT_EQ(cell.tileTypeData.tileType, TileType::None);
    EXPECT_EQ(level.realWidth, 0);
    EXPECT_EQ(level.realHeight, 0);
    EXPECT_TRUE(level.hasBeenInitialized);
    EXPECT_TRUE(level.IsDirty());
}

TEST(TilemapData, InitialisedRecordKeepsItsCells) {
    TilemapData level;
    // The flag decides, not the number of cells, so even a list of one is left alone.
    level.hasBeenInitialized = true;
    level.tiles.push_back(TileData(4, 4, TileType::Wall));
    level.EnsureInitialized();
    EXPECT_EQ(level.tiles.size(), 1u);
}

TEST(TilemapData, ExtentsOfASingleRow) {
    // realWidth counts the cells of the row, while realHeight is one less than the cells of the
    // column, hence 0 here. The centre is the offset plus half the extent: 2 + 3 / 2 = 3.5 and 3 +
    // 0 / 2 = 3.
    const TilemapData level = Record({{2, 3}, {3, 3}, {4, 3}});
    EXPECT_EQ(level.realWidth, 3);
    EXPECT_EQ(level.offsetX, 2);
    EXPECT_EQ(level.realHeight, 0);
    EXPECT_EQ(level.offsetY, 3);
    const auto offset = level.GetOffset();
    EXPECT_FLOAT_EQ(offset[0], 3.5f);
    EXPECT_FLOAT_EQ(offset[1], 3.0f);
}

TEST(TilemapData, TiesGoToTheFirstRowAndTheLastColumn) {
    // Rows 1 and 4 both hold three cells; columns 2 and 6 both hold three.
    const TilemapData level =
        Record({{3, 1}, {4, 1}, {5, 1}, {1, 4}, {2, 4}, {3, 4}, {2, 6}, {2, 7}, {6, 7}, {6, 8}, {6, 9}});
    // Row 1 wins over row 4 and starts at x = 3. Column 6 wins over column 2; its three cells
    // start at y = 7 and give a height of 3 - 1 = 2.
    EXPECT_EQ(level.realWidth, 3);
    EXPECT_EQ(level.offsetX, 3);
    EXPECT_EQ(level.realHeight, 2);
    EXPECT_EQ(level.offsetY, 7);
}

TEST(TilemapData, ClearingCellsShrinksTheExtentsButKeepsTheOldOffsets) {
    TilemapData level = Record({{2, 3}, {3, 3}});
    level.UpdateTile(3, 3, {TileType::None, 0}, {});
    level.UpdateTile(2, 3, {TileType::None, 0}, {});
    // With no ground left there is no row or column to take an offset from, so the last values
    // stay.
    EXPECT_EQ(level.realWidth, 0);
    EXPECT_EQ(level.realHeight, 0);
    EXPECT_EQ(level.offsetX, 2);
    EXPECT_EQ(level.offsetY, 3);
}

TEST(TilemapData, GetTileFindsByCoordinatesOrAnswersTheZeroCell) {
    TilemapData level = Record({{5, 6}});
    level.UpdateTile(5, 6, {TileType::Booster, 2}, {TileObjectType::Enemy, 4});
    const TileData cell = level.GetTile(5, 6, false);
    EXPECT_EQ(cell.tileTypeData, (TileTypeData{TileType::Booster, 2}));
    EXPECT_EQ(cell.tileObjectData, (TileObjectData{TileObjectType::Enemy, 4}));
    EXPECT_EQ(level.GetTile(0, 0, true), cell) << "offsets (5, 6) are added first";
    EXPECT_EQ(level.GetTile(12, 0, false), TileData{});
}

TEST(TilemapData, UpdateOutsideTheGridIsRefused) {
    TilemapData level = Record({{1, 1}});
    EXPECT_FALSE(level.UpdateTile(10, 0, {TileType::Wall, 0}, {}));
    EXPECT_FALSE(level.UpdateTile(0, -1, {TileType::Wall, 0}, {}));
    EXPECT_EQ(level.tiles.size(), 100u);
    EXPECT_EQ(level.realWidth, 1);
}

TEST(TilemapData, UpdateOfACellMissingFromTheListAddsIt) {
    // The flag is set while the list is empty, so there is no cell (3, 2) to change.
    TilemapData level;
    level.hasBeenInitialized = true;
    EXPECT_TRUE(level.UpdateTile(3, 2, {TileType::Wall, 0}, {}));
    EXPECT_EQ(level.GetTile(3, 2, false).tileTypeData.tileType, TileType::Wall);
    EXPECT_EQ(level.realWidth, 1);
}

TEST(TileTypeData, NewMinefieldAlwaysStartsWithDamageOne) {
    // The 5 passed in is dropped for a minefield, while a booster keeps its value, which is its
    // direction.
    EXPECT_EQ(TileTypeData(TileType::Minefield, 5).tileValue, 1);
    EXPECT_EQ(TileTypeData(TileType::Booster, 2).tileValue, 2);
    EXPECT_EQ(TileData(0, 0, TileType::Minefield).tileTypeData.tileValue, 1);
    EXPECT_EQ(TileData(0, 0, TileType::Sawblade).tileTypeData.tileValue, 0);
}

}  // namespace
}  // namespace Quillmarch
