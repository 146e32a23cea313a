/*
 * Checks the text notation for levels in both directions: single cell tokens to tile and object
 * data and back, then whole grids. A grid is read into an initialised record, which keeps its
 * extents in step, and can be drawn as text again. Reading reports failure through its return
 * value and puts the reason in the problem string, so the tests compare that text as well.
 */
#include "tilemap/LevelNotation.h"

#include <gtest/gtest.h>

namespace Quillmarch {
namespace {

// Field by field: the authoring constructor would reset a minefield's damage.
TileTypeData T(TileType type, std::int32_t value) {
    TileTypeData data;
    data.tileType = type;
    data.tileValue = value;
    return data;
}

TEST(LevelNotation, TokensReadAndWriteEveryCellKind) {
    // A case holds the token read, the expected tile and object, and the token written back. The
    // last differs from the first where a shorthand has a fuller form, "M" becoming "M1", or where
    // a part is redundant, "-E2" becoming "E2" because plain ground is implied under an object.
    const std::tuple<std::string, TileTypeData, TileObjectData, std::string> cases[] = {
        {".", T(TileType::None, 0), {}, "."},
        {"-", T(TileType::Tile, 0), {}, "-"},
        {"#", T(TileType::Wall, 0), {}, "#"},
        {"*", T(TileType::Sticky, 0), {}, "*"},
        {"^", T(TileType::Booster, 0), {}, "^"},
        {">", T(TileType::Booster, 1), {}, ">"},
        {"v", T(TileType::Booster, 2), {}, "v"},
        {"<", T(TileType::Booster, 3), {}, "<"},
        {"M", T(TileType::Minefield, 1), {}, "M1"},
        {"M4", T(TileType::Minefield, 4), {}, "M4"},
        {"S", T(TileType::Sawblade, 1), {}, "S1"},
        {"S12", T(TileType::Sawblade, 12), {}, "S12"},
        {"S-2", T(TileType::Sawblade, -2), {}, "S-2"},
        {"P3", T(TileType::Tile, 0), {TileObjectType::Player, 3}, "P3"},
        {"-E2", T(TileType::Tile, 0), {TileObjectType::Enemy, 2}, "E2"},
        {"*P10", T(TileType::Sticky, 0), {TileObjectType::Player, 10}, "*P10"},
        {">E2", T(TileType::Booster, 1), {TileObjectType::Enemy, 2}, ">E2"},
        {"M2A4", T(TileType::Minefield, 2), {TileObjectType::Add, 4}, "M2A4"},
        {".E1", T(TileType::None, 0), {TileObjectType::Enemy, 1}, ".E1"},
        {"D", T(TileType::Tile, 0), {TileObjectType::Double, 0}, "D"},
        {"M3D", T(TileType::Minefield, 3), {TileObjectType::Double, 0}, "M3D"},
    };
    for (const auto& [token, tile, object, written] : cases) {
        TileTypeData readTile;
        TileObjectData readObject;
        std::string problem;
        ASSERT_TRUE(ParseCellToken(token, readTile, readObject, problem)) << token << ": " << problem;
        EXPECT_EQ(readTile, tile) << token;
        EXPECT_EQ(readObject, object) << token;
        EXPECT_EQ(CellToken(readTile, readObject), written) << token;
    }
}

TEST(LevelNotation, BadTokensSayWhatIsWrong) {
    // The expected text may stand anywhere in the message. In "M99999999999" the number is too
    // large to be taken as a value, so its first digit is met where an object letter should stand.
    const std::pair<std::string, std::string> cases[] = {
        {"Q", "unknown tile 'Q'"},
        {"#X", "unknown object 'X'"},
        {"P", "'P' needs a soldier count"},
        {"E3x", "unexpected \"x\" at the end"},
        {"M99999999999", "unknown object '9'"},
        {"D2", "'D' takes no number"},
    };
    for (const auto& [token, expected] : cases) {
        TileTypeData tile;
        TileObjectData object;
        std::string problem;
        EXPECT_FALSE(ParseCellToken(token, tile, object, problem)) << token;
        EXPECT_NE(problem.find(expected), std::string::npos) << token << ": " << problem;
    }
}

TEST(LevelNotation, GridFillsTheRecordAndItsExtents) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    // The comment line and the blank line add no rows, so "# P3 E1 #" is row 1. realWidth 4 counts
    // the cells of a row, while realHeight 2 is one less than the three cells of a column.
    ASSERT_TRUE(ReadLevelGrid("; a comment line\n\n# # # #   ; trailing comment\n# P3 E1 #\n# # # #\n", level, problem))
        << problem;
    EXPECT_EQ(level.GetTile(1, 1, false).tileObjectData, (TileObjectData{TileObjectType::Player, 3}));
    EXPECT_EQ(level.GetTile(3, 2, false).tileTypeData.tileType, TileType::Wall);
    EXPECT_EQ(level.GetTile(4, 0, false).tileTypeData.tileType, TileType::None);
    EXPECT_EQ(std::tuple(level.realWidth, level.offsetX, level.realHeight, level.offsetY), std::tuple(4, 0, 2, 0));
}

TEST(LevelNotation, DrawnGridReadsBackTheSame) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    // The rows differ in length and the tokens run from one to four characters. Cells left out at
    // the end of a row are empty, and the round trip has to restore them too.
    ASSERT_TRUE(ReadLevelGrid(". # *P12\n\n> M3 S2 A4\n. . . . . . . . . v", level, problem)) << problem;
    const std::string drawn = DrawLevelGrid(level);
    TilemapData again;
    again.EnsureInitialized();
    ASSERT_TRUE(ReadLevelGrid(drawn, again, problem)) << problem << "\n" << drawn;
    EXPECT_EQ(again.tiles, level.tiles);
    EXPECT_EQ(drawn.find(" \n"), std::string::npos) << "no trailing spaces";
}

TEST(LevelNotation, GridLargerThanTheFieldIsRefused) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    // Line and cell numbers in the messages count from 1, unlike the coordinates in the record.
    EXPECT_FALSE(ReadLevelGrid("- - - - - - - - - - -", level, problem));
    EXPECT_EQ(problem, "line 1: 11 cells, more than 10");
    std::string elevenRows;
    for (int i = 0; i < 11; ++i) elevenRows += "-\n";
    EXPECT_FALSE(ReadLevelGrid(elevenRows, level, problem));
    EXPECT_EQ(problem, "line 11: more than 10 rows");
    EXPECT_FALSE(ReadLevelGrid("- -\n- Z", level, problem));
    EXPECT_EQ(problem, "line 2, cell 2: \"Z\": unknown tile 'Z'");
}

}  // namespace
}  // namespace Quillmarch
