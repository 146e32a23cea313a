/*
 * Follows obstacles, each given by a start and an end cell, through their two written forms: lines
 * in the level notation and the "obstacles" field of the record file. The good cases go from
 * notation to record to file and back. The bad ones check that the message points at the file and
 * field, or at the line, where the fault lies.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch {
namespace {

// A sound one-army record with `obstacles` as the text of its "obstacles" field.
std::string Record(const std::string& obstacles) {
    // The text goes in unquoted, so a test can put any kind of value there. The rest agrees with
    // itself, one cell at (1, 1) giving realWidth 1 and realHeight 0, which leaves the obstacles
    // as the one thing to complain about.
    return R"({"id": 3, "offsetX": 1, "offsetY": 1, "realWidth": 1, "realHeight": 0, "hasBeenInitialized": true,
               "isActive": true, "obstacles": )" +
           obstacles +
           R"(, "tiles": [{"x": 1, "y": 1, "tileTypeData": {"tileType": 1, "tileValue": 0}, "tileObjectData": {"objectType": 1, "objectValue": 3}}]})";
}

class LevelObstaclesTest : public ::testing::Test {
protected:
    std::shared_ptr<TilemapData> Read(const std::string& text, std::string& problem) {
        const auto file = dir.path() / "Level_3.json";
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the file is read.
        std::ofstream(file) << text;
        return ReadLevelFile(file, problem);
    }
    testsupport::TempDir dir;
};

TEST_F(LevelObstaclesTest, ObstaclesAreReadFromTheNotationAndSurviveTheRecordFile) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    ASSERT_TRUE(ReadLevelGrid("P3 - - -\nobstacle 1,0 3,0 ; across the row\n- - - -\nobstacle 0,1 0,2", level, problem))
        << problem;
    // The drawn text holds no id, so it is set by hand to match the file name.
    level.id = 3;
    const std::vector<ObstacleData> expected = {{1, 0, 3, 0}, {0, 1, 0, 2}};
    EXPECT_EQ(level.obstacles, expected);
    // The obstacle lines are no rows.
    EXPECT_EQ(level.GetTile(0, 1, false).tileTypeData.tileType, TileType::Tile);

    const auto file = dir.path() / "Level_3.json";
    ASSERT_TRUE(WriteLevelFile(file, level, problem)) << problem;
    const auto back = ReadLevelFile(file, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->obstacles, expected);
    EXPECT_NE(DrawLevelGrid(*back).find("obstacle 1,0 3,0\nobstacle 0,1 0,2\n"), std::string::npos);
}

TEST_F(LevelObstaclesTest, ARecordWithoutObstaclesIsWrittenAsBefore) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    ASSERT_TRUE(ReadLevelGrid("P3 -", level, problem));
    EXPECT_EQ(LevelToJson(level).find("obstacles"), std::string::npos);
}

TEST_F(LevelObstaclesTest, BrokenObstaclesNameTheFileAndTheField) {
    // The path in the message goes as deep as the fault does, down to a single coordinate.
    // Coordinates run from 0 to 9, so a y of 10 is the first one outside.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"from": {"x": 1, "y": 1}})", "obstacles: must be a list, not an object"},
        {R"([3])", "obstacles[0]: must be an object, not 3"},
        {R"([{"to": {"x": 1, "y": 1}}])", "obstacles[0].from: missing"},
        {R"([{"from": {"x": 1, "y": 1}, "to": {"x": "two", "y": 1}}])", "obstacles[0].to.x: must be a whole number"},
        {R"([{"from": {"x": 1, "y": 1}, "to": {"x": 1, "y": 10}}])",
         "obstacles[0].to: cell (1, 10) is outside the grid"},
        {R"([{"from": {"x": 2, "y": 4}, "to": {"x": 2, "y": 4}}])",
         "obstacles[0]: it starts and ends on the same cell"},
    };
    for (const auto& [obstacles, message] : cases) {
        std::string problem;
        EXPECT_FALSE(Read(Record(obstacles), problem)) << obstacles;
        EXPECT_NE(problem.find("Level_3.json: " + message), std::string::npos) << problem;
    }
}

TEST_F(LevelObstaclesTest, ABadObstacleLineNamesItsLine) {
    for (const char* line : {"obstacle 1,1", "obstacle 1,1 2", "obstacle a,1 2,2", "obstacle 1,1 2,2 3,3"}) {
        TilemapData level;
        level.EnsureInitialized();
        std::string problem;
        EXPECT_FALSE(ReadLevelGrid(std::string("P1 -\n") + line, level, problem)) << line;
        EXPECT_EQ(problem.rfind("line 2: an obstacle is written", 0), 0u) << problem;
    }
}

}  // namespace
}  // namespace Quillmarch
