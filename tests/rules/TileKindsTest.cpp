/*
 * Walks the table from AllTileKinds and holds it against two users of it: the grid notation, which
 * must write and read back each kind, and the headless game, which must build each kind as a tile
 * of that type. Sample supplies the same tile to both. The last test pins which numbers a kind
 * accepts and what they become once built.
 */
#include "rules/TileKinds.h"

#include <gtest/gtest.h>

#include "sim/HeadlessGame.h"
#include "support/ModelPosition.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::rules {
namespace {

// A number that each kind keeps as it is.
std::int32_t SampleNumber(const TileKind& kind) { return kind.number == TileNumber::Unused ? 0 : 2; }

// Set field by field: the authoring constructor starts every minefield at damage 1.
TileTypeData Sample(const TileKind& kind) {
    TileTypeData tile;
    tile.tileType = kind.type;
    tile.tileValue = SampleNumber(kind);
    return tile;
}

TEST(TileKinds, EveryKindIsWrittenAndReadBackByTheGridNotation) {
    for (const TileKind& kind : AllTileKinds()) {
        SCOPED_TRACE(kind.name);
        const TileTypeData written = Sample(kind);
        TileTypeData tile;
        TileObjectData object;
        std::string problem;
        // ASSERT ends the whole test at the first kind that cannot be read back, as the tile would
        // then hold nothing worth comparing.
        ASSERT_TRUE(ParseCellToken(CellToken(written, {}), tile, object, problem)) << problem;
        EXPECT_EQ(tile.tileType, kind.type);
        EXPECT_EQ(tile.tileValue, written.tileValue);
    }
}

TEST(TileKinds, TheGameBuildsEveryKindAsItsOwnTile) {
    TilemapData level;
    level.id = 1;
    level.EnsureInitialized();
    int x = 0;
    // Row 0 holds the kinds in table order, so a cell's x is its index in AllTileKinds; the loop
    // over the view relies on that.
    for (const TileKind& kind : AllTileKinds()) level.UpdateTile(x++, 0, Sample(kind), {});
    level.UpdateTile(0, 1, {TileType::Tile, 0}, {TileObjectType::Player, 1});
    level.UpdateTile(1, 1, {TileType::Tile, 0}, {TileObjectType::Enemy, 1});
    std::string problem;
    auto game = testsupport::StartRecord(level, problem);
    ASSERT_TRUE(game) << problem;
    const sim::GameView view = game->State();
    for (const sim::CellView& cell : view.cells) {
        // Row 1 and the columns past the table have no kind to compare with, and the bound must be
        // tested before x is used as an index.
        if (cell.y != 0 || cell.x >= static_cast<int>(AllTileKinds().size())) continue;
        const TileKind& kind = AllTileKinds()[static_cast<std::size_t>(cell.x)];
        EXPECT_EQ(cell.type, kind.type) << kind.name;
        // The built number is compared through BuiltValue because building may change it: a
        // minefield of 0 becomes 1.
        EXPECT_EQ(cell.param, BuiltValue(kind.type, SampleNumber(kind))) << kind.name;
    }
}

TEST(TileKinds, NumbersAreCheckedByTheirKind) {
    EXPECT_EQ(NumberProblem(TileType::Booster, 4), "booster direction 4 is outside 0..3");
    EXPECT_EQ(NumberProblem(TileType::Booster, -1), "booster direction -1 is outside 0..3");
    EXPECT_EQ(NumberProblem(TileType::Booster, 3), std::nullopt);
    EXPECT_EQ(NumberProblem(TileType::Minefield, 0), std::nullopt) << "built as 1";
    EXPECT_EQ(BuiltValue(TileType::Minefield, 0), 1);
    EXPECT_EQ(BuiltValue(TileType::Sawblade, -3), 1);
    // No kind is listed for 42, so the lookup falls back to the None entry.
    EXPECT_EQ(KindOf(static_cast<TileType>(42)).type, TileType::None);
}

}  // namespace
}  // namespace Quillmarch::rules
