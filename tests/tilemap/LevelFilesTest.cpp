/*
 * Writes level records and catalogues as JSON into a temporary folder, reads them back and checks
 * either the loaded data or the wording of the reported problems. Record gives a sound record,
 * Replace spoils one field of it and Cell adds further cells, so a failing case differs from a
 * good one in a known place. Catalogue tests read the folder twice, whole and on demand, and
 * AllProblems joins both reports around a marker line so that a fault can be looked for in either
 * half. The later tests check that reading on demand opens few records yet picks the same levels
 * as a whole reading.
 */
#include "tilemap/LevelFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <sys/stat.h>

#include "engine/services/Random.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// read. An existing file is replaced, which lets the loops below reuse one name.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A sound record with a player army at (1, 1) and the given extra cells, as JSON text.
std::string Record(int id = 1, const std::string& extraCells = "", const std::string& head = "") {
    // The army's cell always comes first, so it is tiles[0] and the first extra cell is tiles[1];
    // the expected messages count on these positions.
    std::string cells =
        R"({"x": 1, "y": 1, "tileTypeData": {"tileType": 1, "tileValue": 0}, "tileObjectData": {"objectType": 1, "objectValue": 3}})";
    // Several extra cells must arrive already joined by ", ", since a separator is added only
    // before the first.
    if (!extraCells.empty()) cells += ", " + extraCells;
    // `head` lands before the id and so must end in a comma. The extents describe the army's cell
    // alone: one column gives realWidth 1, while a single row gives realHeight 0. Extra cells
    // outside that column or row need other extents for the record to load.
    return "{" + head + R"("id": )" + std::to_string(id) +
           R"(, "offsetX": 1, "offsetY": 1, "realWidth": 1, "realHeight": 0, "hasBeenInitialized": true, "isActive": true, "tiles": [)" +
           cells + "]}";
}

// Nothing is range-checked here, so a test can ask for column 10 or an army of -4 soldiers. Left
// at their defaults, the last two arguments give a cell with object kind 0.
std::string Cell(int x, int y, int tileType, int tileValue, int objectType = 0, int objectValue = 0) {
    return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           ", \"tileTypeData\": {\"tileType\": " + std::to_string(tileType) +
           ", \"tileValue\": " + std::to_string(tileValue) +
           "}, \"tileObjectData\": {\"objectType\": " + std::to_string(objectType) +
           ", \"objectValue\": " + std::to_string(objectValue) + "}}";
}

// `from` is a regular expression, so brackets and braces meant literally need a backslash. Every
// match is replaced; when nothing matches, the text comes back unchanged, and a case that expects
// a broken record then fails because the record loads.
std::string Replace(const std::string& text, const std::string& from, const std::string& to) {
    return std::regex_replace(text, std::regex(from), to);
}

// The problems of a whole reading, then those of a reading on demand once every record was needed.
std::string AllProblems(const std::filesystem::path& dir) {
    // Problems are joined one per line, with those of the whole reading first.
    std::string all;
    for (const auto& p : LoadCatalogue(dir).problems) all += p + "\n";
    // Tests search before and after this marker to tell which reading reported a fault.
    all += "-- on demand:\n";
    const LoadedCatalogue onDemand = LoadCatalogue(dir, CatalogueReading::OnDemand);
    for (const auto& p : onDemand.problems) all += p + "\n";
    // A fault in the catalogue itself leaves no database, and its problems have already been added
    // above.
    if (onDemand.database) {
        // An id no record has: every record is read to be sure.
        (void)onDemand.database->GetLevelCustom(-1);
        // Asked for after the lookup, because reading on demand meets a broken record only when
        // that record is opened.
        for (const auto& p : onDemand.database->ReadingProblems()) all += p + "\n";
    }
    return all;
}

// Checks the wording as well as the refusal: the message has to lead a level's author to the file,
// the field and the offending value.
TEST(LevelFiles, BrokenRecordsNameTheFileAndTheField) {
    // Most numbers sit just past a limit. 4294967296 is 2 to the 32nd, which would turn into 0 if
    // cut to 32 bits; a caption of 121 bytes is one over; offsetX 8 with realWidth 3 covers
    // columns 8, 9 and 10, one past the grid. Where the list of tiles is turned into an object,
    // the brace added at the end closes that object, so the text is still valid JSON and the
    // complaint is about the type.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"id\": 1,", "not JSON"},
        {"[1, 2]", "must hold a JSON object"},
        {Replace(Record(), R"("id": 1, )", ""), "id: missing"},
        {Replace(Record(), R"("id": 1)", R"("id": "one")"), "id: must be a whole number, not the text \"one\""},
        {Replace(Record(), R"("id": 1)", R"("id": 4294967296)"), "id: 4294967296 does not fit in 32 bits"},
        {Replace(Record(), R"("realWidth": 1)", R"("realWidth": 1.5)"), "realWidth: must be a whole number, not 1.5"},
        {Replace(Record(), R"("isActive": true)", R"("isActive": 1)"), "isActive: must be true or false, not 1"},
        {Replace(Record(), R"(, "tiles": \[.*\])", ""), "tiles: missing"},
        {Replace(Record(), R"("tiles": \[)", R"("tiles": {"a": [)") + "}", "tiles: must be a list"},
        {Record(1, "7"), "tiles[1]: must be an object, not 7"},
        {Replace(Record(), R"("y": 1, )", ""), "tiles[0].y: missing"},
        {Replace(Record(), R"("tileTypeData": \{[^}]*\})", R"("tileTypeData": 1)"),
         "tiles[0].tileTypeData: must be an object"},
        {Replace(Record(), R"("objectValue": 3)", R"("objectValue": null)"),
         "tiles[0].tileObjectData.objectValue: must be a whole number, not null"},
        {Record(0), "id: 0 is below 1"},
        {Record(1, "", R"("par": "3", )"), "par: must be a whole number, not the text \"3\""},
        {Record(1, "", R"("par": 0, )"), "par: 0 is below 1"},
        {Record(1, "", R"("chapter": 3, )"), "chapter: must be text, not 3"},
        {Record(1, "", R"("caption": ")" + std::string(121, 'x') + R"(", )"),
         "caption: is 121 bytes long, more than 120"},
        {Record(1, Cell(10, 2, 1, 0)), "tiles[1].x: 10 is outside 0..9"},
        {Record(1, Cell(2, -1, 1, 0)), "tiles[1].y: -1 is outside 0..9"},
        {Record(1, Cell(1, 1, 2, 0)), "tiles[1]: cell (1, 1) is given twice, first in tiles[0]"},
        {Record(1, Cell(2, 2, 3, 4)), "tiles[1].tileTypeData.tileValue: booster direction 4 is outside 0..3"},
        {Record(1, Cell(2, 2, 3, -1)), "booster direction -1 is outside 0..3"},
        {Record(1, Cell(2, 2, 9, 0)), "tiles[1].tileTypeData.tileType: 9 is not a tile kind (0..6)"},
        {Record(1, Cell(2, 2, 1, 0, 5, 1)), "tiles[1].tileObjectData.objectType: 5 is not an object kind (0..4)"},
        {Record(1, Cell(2, 2, 0, 0, 1, 3)),
         "tiles[1].tileObjectData.objectType: a player army stands on the empty cell (2, 2)"},
        {Replace(Record(), R"("objectType": 1)", R"("objectType": 2)"),
         "tiles: an active level needs at least one player army"},
        {Replace(Record(), R"("hasBeenInitialized": true)", R"("hasBeenInitialized": false)"),
         "tiles: cells are given but hasBeenInitialized is false"},
        {Replace(Record(), R"("x": 1)", R"("x": 1e999)"), "tiles[0].x: the number 1e999 is too large"},
        {Replace(Record(), R"("objectValue": 3)", R"("objectValue": 0)"),
         "tiles[0].tileObjectData.objectValue: a player army of 0 soldiers at (1, 1) is outside 1..99"},
        {Record(1, Cell(2, 1, 1, 0, 2, 100)),
         "tiles[1].tileObjectData.objectValue: an enemy army of 100 soldiers at (2, 1) is outside 1..99"},
        {Record(1, Cell(2, 1, 1, 0, 2, 2147483647)), "an enemy army of 2147483647 soldiers"},
        {Record(1, Cell(2, 1, 1, 0, 3, -4)), "a power-up of -4 soldiers at (2, 1) is outside 1..99"},
        {Replace(Record(), R"("offsetX": 1)", R"("offsetX": 10000000)"), "offsetX: 10000000 is outside 0..9"},
        {Replace(Record(), R"("realWidth": 1)", R"("realWidth": 99)"), "realWidth: 99 is outside 0..10"},
        {Replace(Record(), R"("offsetX": 1)", R"("offsetX": 9)"), "offsetX: 9, but the cells give 1"},
        {Replace(Replace(Record(), R"("offsetX": 1)", R"("offsetX": 8)"), R"("realWidth": 1)", R"("realWidth": 3)"),
         "realWidth: 3 columns from offsetX 8 run past the grid's last column 9"},
        {Replace(Record(), R"("realHeight": 0)", R"("realHeight": 2)"), "realHeight: 2, but the cells give 0"},
    };
    testsupport::TempDir dir;
    for (const auto& [text, expected] : cases) {
        // The same file is overwritten for each case, so no earlier text is left to read.
        const auto file = dir / "Level_1.json";
        Write(file, text);
        std::string problem;
        EXPECT_EQ(ReadLevelFile(file, problem), nullptr) << text;
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with the file's path.
        EXPECT_EQ(problem.rfind(file.string() + ": ", 0), 0u) << problem;
        // The expected text may stand anywhere after the path, as some cases give only the end of
        // the message.
        EXPECT_NE(problem.find(expected), std::string::npos) << "expected \"" << expected << "\" in: " << problem;
    }
}

// Covers the accepted ends of the soldier range, 99 for an enemy army and 1 for a power-up,
// against the 0 and 100 refused above.
TEST(LevelFiles, ArmiesOfOneTo99SoldiersAndExtentsThatMatchTheCellsLoad) {
    testsupport::TempDir dir;
    // The cells now fill columns 1 to 3, so realWidth has to become 3. All of them lie in row 1,
    // so realHeight stays 0.
    Write(dir / "Level_1.json", Replace(Record(1, Cell(2, 1, 1, 0, 2, 99) + ", " + Cell(3, 1, 1, 0, 3, 1)),
                                        R"("realWidth": 1)", R"("realWidth": 3)"));
    std::string problem;
    EXPECT_NE(ReadLevelFile(dir / "Level_1.json", problem), nullptr) << problem;
}

// The overload that takes a list gathers the problems instead of giving one text.
TEST(LevelFiles, EveryRuleBrokenInARecordIsReported) {
    testsupport::TempDir dir;
    // Three faults in one record: id 0, an enemy army of 0 soldiers in tiles[1] and booster
    // direction 5 in tiles[2].
    Write(dir / "Level_1.json", Record(0, Cell(2, 1, 1, 0, 2, 0) + ", " + Cell(3, 3, 3, 5)));
    std::vector<std::string> problems;
    EXPECT_EQ(ReadLevelFile(dir / "Level_1.json", problems), nullptr);
    // An assertion, since the lines below index the list. The count is exact: realWidth is still 1
    // although the cells reach column 3, and that mismatch must not be listed beside the three
    // faults.
    ASSERT_EQ(problems.size(), 3u);
    // The order is fixed too: the id first, then the cells in the order they are listed.
    EXPECT_NE(problems[0].find("id: 0 is below 1"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("tiles[1].tileObjectData.objectValue"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("tiles[2].tileTypeData.tileValue"), std::string::npos) << problems[2];
}

// A false hasBeenInitialized is fine when the record lists no cells; the same flag beside cells is
// refused in the cases above.
TEST(LevelFiles, RecordNeverInitialisedGetsItsEmptyCells) {
    testsupport::TempDir dir;
    Write(
        dir / "Level_2.json",
        R"({"id": 2, "offsetX": 0, "offsetY": 0, "realWidth": 0, "realHeight": 0, "hasBeenInitialized": false, "isActive": false})");
    std::string problem;
    const auto level = ReadLevelFile(dir / "Level_2.json", problem);
    ASSERT_NE(level, nullptr) << problem;
    // The grid has columns 0..9 and rows 0..9, so the reader has to supply 10 x 10 cells.
    EXPECT_EQ(level->tiles.size(), 100u);
    // The file says false, but the loaded record has its cells and must say so.
    EXPECT_TRUE(level->hasBeenInitialized);
}

TEST(LevelFiles, WrittenRecordReadsBackTheSame) {
    TilemapData level;
    // Creates the cells first; the direct access to tiles[7] below needs them to exist.
    level.EnsureInitialized();
    level.id = 12;
    level.UpdateTile(3, 4, {TileType::Booster, 3}, {TileObjectType::Player, 6});
    level.UpdateTile(5, 4, TileTypeData{}, {TileObjectType::Enemy, 2});
    // Set straight in the cell, without UpdateTile, so the comparison of tiles also covers a value
    // that did not come through that method.
    level.tiles[7].tileTypeData.tileValue = 9;
    level.par = 4;
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteLevelFile(dir / "Level_12.json", level, error)) << error;
    std::string problem;
    const auto back = ReadLevelFile(dir / "Level_12.json", problem);
    ASSERT_NE(back, nullptr) << problem;
    EXPECT_EQ(back->tiles, level.tiles);
    EXPECT_EQ(back->par, 4);
    // The extents are never set by hand here. Reading refuses extents that disagree with the
    // cells, so this round trip also depends on UpdateTile keeping them current.
    EXPECT_EQ(std::tuple(back->id, back->offsetX, back->offsetY, back->realWidth, back->realHeight, back->isActive),
              std::tuple(level.id, level.offsetX, level.offsetY, level.realWidth, level.realHeight, level.isActive));
}

// Starts each test with sound records Level_1.json to Level_3.json, whose ids match their names.
// There is no catalogue yet, so a test must write one before loading, and may first replace or add
// records.
class CatalogueFiles : public ::testing::Test {
protected:
    CatalogueFiles() {
        for (int id = 1; id <= 3; ++id) Write(dir / ("Level_" + std::to_string(id) + ".json"), Record(id));
    }
    // A replay range over level 1 unless the fields give one.
    void Catalogue(const std::string& fields) {
        // The shared part of both names is searched for, so giving either minRestartLevel or
        // maxRestartLevel leaves out both defaults.
        const bool range = fields.find("RestartLevel") != std::string::npos;
        // The braces are added here, so `fields` is a bare list of members without a trailing
        // comma. The upper end of a range is excluded, which is why 1 up to 2 means level 1 alone.
        Write(dir / "catalogue.json",
              "{" + fields + (range ? "" : R"(, "minRestartLevel": 1, "maxRestartLevel": 2)") + "}");
    }
    // Reads the folder afresh at each call, both ways, so the report matches the files as they are
    // now.
    std::string Problems() { return AllProblems(dir.path()); }
    testsupport::TempDir dir;
};

TEST_F(CatalogueFiles, LoadsRecordsInCatalogueOrder) {
    Catalogue(
        R"("levels": ["Level_3.json", "Level_1.json"], "highestID": 3, "minRestartLevel": 2, "maxRestartLevel": 4, "testModeLevel": "Level_1.json")");
    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_NE(loaded.database, nullptr) << Problems();
    const LevelsDatabase& db = *loaded.database;
    ASSERT_EQ(db.levels.size(), 2u);
    // The catalogue's order decides, not the ids or the file names: Level_3.json is listed first
    // and must come first.
    EXPECT_EQ(db.levels[0]->id, 3);
    EXPECT_EQ(db.levels[1]->id, 1);
    // A maxRestartLevel of 4 is accepted beside highestID 3, because the end itself is never
    // drawn.
    EXPECT_EQ(std::tuple(db.highestID, db.minRestartLevel, db.maxRestartLevel), std::tuple(3, 2, 4));
    // Compares pointers: the test mode record has to be the very object in the list, not a second
    // reading of the same file.
    EXPECT_EQ(db.testModeLevel, db.levels[1]);
}

TEST_F(CatalogueFiles, ReplayRangeAndTestModeHaveDefaults) {
    // Written directly, because Catalogue() would add a replay range and hide the defaults.
    Write(dir / "catalogue.json", R"({"levels": ["Level_1.json"], "highestID": 8})");
    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_NE(loaded.database, nullptr) << Problems();
    // With neither end given, the range runs from 5 up to the highestID of 8.
    EXPECT_EQ(std::tuple(loaded.database->minRestartLevel, loaded.database->maxRestartLevel), std::tuple(5, 8));
    EXPECT_EQ(loaded.database->testModeLevel, nullptr);
}

TEST_F(CatalogueFiles, BrokenCataloguesNameTheFileAndTheField) {
    // The name says 9 but the record says 2, so this clashes with Level_2.json: ids come from the
    // content.
    Write(dir / "Level_9.json", Record(2));
    Write(dir / "Broken.json", Record(0));
    // Level_4.json is never written, which makes it the unreadable file. In the range cases 3 up
    // to 2 and 2 up to 2 are both empty, as the end is excluded; 4 up to 9 is refused for its
    // start alone, lying above highestID 3, and 0 up to 9 for starting below the first valid id.
    const std::pair<std::string, std::string> cases[] = {
        {R"("highestID": 3)", "catalogue.json: levels: missing"},
        {R"("levels": [], "highestID": 3)", "catalogue.json: levels: the catalogue lists no level"},
        {R"("levels": "Level_1.json", "highestID": 3)", "catalogue.json: levels: must be a list of record files"},
        {R"("levels": ["Level_1.json", 2], "highestID": 3)",
         "catalogue.json: levels[1]: must be the name of a record file, not 2"},
        {R"("levels": ["Level_1.json"])", "catalogue.json: highestID: missing"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "maxRestartLevel": "8")",
         "catalogue.json: maxRestartLevel: must be a whole number"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "testModeLevel": 1)",
         "catalogue.json: testModeLevel: must be the name of a record file or null"},
        {R"("levels": ["Level_2.json", "Level_9.json"], "highestID": 3)",
         "catalogue.json: levels[1]: Level_9.json has id 2, as Level_2.json does"},
        {R"("levels": ["Level_1.json", "Level_2.json", "Level_1.json"], "highestID": 3)",
         "catalogue.json: levels[2]: Level_1.json has id 1, as Level_1.json does"},
        {R"("levels": ["Level_3.json"], "highestID": 2)",
         "catalogue.json: levels[0]: Level_3.json has id 3, above highestID 2"},
        {R"("levels": ["Level_4.json"], "highestID": 4)", "Level_4.json: cannot be read"},
        {R"("levels": ["Level_1.json", "Broken.json"], "highestID": 3)", "Broken.json: id: 0 is below 1"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "testModeLevel": "Broken.json")",
         "Broken.json: id: 0 is below 1"},
        {R"("levels": ["Level_1.json"], "highestID": 1e999)",
         "catalogue.json: highestID: the number 1e999 is too large"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "minRestartLevel": 3, "maxRestartLevel": 2)",
         "catalogue.json: maxRestartLevel: the replay range 3 up to 2 is empty"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "minRestartLevel": 2, "maxRestartLevel": 2)",
         "catalogue.json: maxRestartLevel: the replay range 2 up to 2 is empty"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "minRestartLevel": 4, "maxRestartLevel": 9)",
         "catalogue.json: minRestartLevel: the replay range 4 up to 9 starts above highestID 3"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "minRestartLevel": 0, "maxRestartLevel": 9)",
         "catalogue.json: minRestartLevel: the replay range 0 up to 9 starts below level id 1"},
    };

    for (const auto& [fields, expected] : cases) {
        Catalogue(fields);
        const LoadedCatalogue loaded = LoadCatalogue(dir.path());
        // One broken record, or a broken test mode record, is enough for a whole reading to give
        // no database.
        EXPECT_EQ(loaded.database, nullptr) << fields;
        const std::string problems = Problems();
        const std::size_t split = problems.find("-- on demand:");
        // A text that is not found gives npos, the largest value of its type, so this fails both
        // when the fault is missing and when it appears only in the on-demand half.
        EXPECT_LT(problems.find(expected), split) << "expected \"" << expected << "\" in: " << problems;
        // Starts at the marker, so a match in the first half cannot count for the on-demand
        // reading.
        EXPECT_NE(problems.find(expected, split), std::string::npos)
            << "expected \"" << expected << "\" in: " << problems;
        EXPECT_NE(problems.find(dir.path().string()), std::string::npos) << problems;
    }
    // Not JSON at all, so there is no field to name and the message stops at the file.
    Write(dir / "catalogue.json", "nonsense");
    EXPECT_NE(Problems().find("catalogue.json: not JSON"), std::string::npos);
}

TEST(CatalogueFolder, RecordsMustLieInsideTheCatalogueFolder) {
    testsupport::TempDir root;
    // The catalogue lives one level down, which leaves room inside the temporary folder for a file
    // that is outside the catalogue's own.
    const auto dir = root / "levels";
    std::filesystem::create_directories(dir / "sub");
    Write(dir / "Level_1.json", Record(1));
    Write(dir / "sub" / "Level_2.json", Record(2));
    // A file beside the folder, which no message may quote.
    Write(root / "outside.json", "SECRET");
    // The name Link.json looks harmless; only following the link shows that it leaves the folder.
    // Inner.json is also a link, but its target stays inside and it has to load at the end.
    std::filesystem::create_symlink(root / "outside.json", dir / "Link.json");
    std::filesystem::create_symlink(dir / "Level_1.json", dir / "Inner.json");
    // Opening a pipe for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((dir / "Pipe.json").c_str(), 0600), 0);
    // "sub/../../outside.json" goes down one folder and up two, so a check of the first step alone
    // would miss it. The cases cover entries of the list as well as testModeLevel, which takes a
    // file name too.
    const std::pair<std::string, std::string> cases[] = {
        {R"("levels": ["Level_1.json", "../outside.json"], "highestID": 3)",
         "catalogue.json: levels[1]: \"../outside.json\" must be a file inside the catalogue's folder"},
        {R"("levels": ["sub/../../outside.json"], "highestID": 3)", "must be a file inside the catalogue's folder"},
        {R"("levels": ["/etc/passwd"], "highestID": 3)",
         "catalogue.json: levels[0]: \"/etc/passwd\" must be a file inside the catalogue's folder"},
        {R"("levels": ["Link.json"], "highestID": 3)",
         "catalogue.json: levels[0]: \"Link.json\" leads out of the catalogue's folder"},
        {R"("levels": ["Pipe.json"], "highestID": 3)", "Pipe.json: cannot be read: not a regular file"},
        {R"("levels": ["Level_1.json"], "highestID": 3, "testModeLevel": "../outside.json")",
         "catalogue.json: testModeLevel: \"../outside.json\" must be a file inside the catalogue's folder"},
    };
    for (const auto& [fields, expected] : cases) {
        Write(dir / "catalogue.json", "{" + fields + R"(, "minRestartLevel": 1, "maxRestartLevel": 2})");
        const LoadedCatalogue loaded = LoadCatalogue(dir);
        EXPECT_EQ(loaded.database, nullptr) << fields;
        const std::string problems = AllProblems(dir);
        const std::size_t split = problems.find("-- on demand:");
        EXPECT_LT(problems.find(expected), split) << "expected \"" << expected << "\" in: " << problems;
        EXPECT_NE(problems.find(expected, split), std::string::npos)
            << "expected \"" << expected << "\" in: " << problems;
        // outside.json is not valid JSON, so a reader that opened it would have a parse error to
        // report, and that error could carry the text along.
        EXPECT_EQ(problems.find("SECRET"), std::string::npos) << problems;
    }
    Write(
        dir / "catalogue.json",
        R"({"levels": ["Inner.json", "sub/Level_2.json"], "highestID": 2, "minRestartLevel": 1, "maxRestartLevel": 2})");
    const LoadedCatalogue loaded = LoadCatalogue(dir);
    // The message is built only on failure, so front() is not called on the empty list of a good
    // load.
    ASSERT_NE(loaded.database, nullptr) << loaded.problems.front();
    EXPECT_EQ(loaded.database->levels.size(), 2u);
}

TEST_F(CatalogueFiles, EveryBrokenRecordIsReportedNotOnlyTheFirst) {
    // Booster direction 7 is outside 0..3, and the record below is cut off after its first brace.
    // Level_2.json between them stays sound, so a reader that stopped at the first fault would
    // miss the third file.
    Write(dir / "Level_1.json", Record(1, Cell(3, 3, 3, 7)));
    Write(dir / "Level_3.json", "{");
    Catalogue(R"("levels": ["Level_1.json", "Level_2.json", "Level_3.json"], "highestID": 3)");
    const auto problems = LoadCatalogue(dir.path()).problems;
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Level_1.json: tiles[1].tileTypeData.tileValue"), std::string::npos);
    EXPECT_NE(problems[1].find("Level_3.json: not JSON"), std::string::npos);
    // On demand the same two faults must turn up once a lookup has gone through the records.
    const std::string all = Problems();
    const std::size_t split = all.find("-- on demand:");
    EXPECT_NE(all.find("Level_1.json: tiles[1].tileTypeData.tileValue", split), std::string::npos) << all;
    EXPECT_NE(all.find("Level_3.json: not JSON", split), std::string::npos) << all;
}

TEST_F(CatalogueFiles, OnDemandReadsOnlyTheRecordsAskedFor) {
    // Broken on purpose: it goes unnoticed until something opens it, which shows which records
    // were read.
    Write(dir / "Level_2.json", "{");
    Catalogue(R"("levels": ["Level_1.json", "Level_2.json", "Level_3.json"], "highestID": 3)");
    const LoadedCatalogue loaded = LoadCatalogue(dir.path(), CatalogueReading::OnDemand);
    ASSERT_NE(loaded.database, nullptr) << Problems();
    const LevelsDatabase& db = *loaded.database;
    // The third entry has to be found without opening the broken second one.
    ASSERT_NE(db.GetLevelCustom(3), nullptr);
    ASSERT_NE(db.FirstLevel(), nullptr);
    EXPECT_EQ(db.FirstLevel()->id, 1);
    // Still empty after two lookups, so neither of them touched Level_2.json.
    EXPECT_EQ(db.ReadingProblems(), std::vector<std::string>());
    // Asking for the broken record gives null, and its problem is kept in the database rather than
    // lost.
    EXPECT_EQ(db.GetLevelCustom(2), nullptr);
    ASSERT_EQ(db.ReadingProblems().size(), 1u);
    EXPECT_NE(db.ReadingProblems()[0].find("Level_2.json: not JSON"), std::string::npos);
}

// The level after each one, the replay draws included, is the same whether the records were all
// read at load or are read as they are needed; so is the fallback to the first record.
TEST_F(CatalogueFiles, OnDemandPicksTheSameLevelsAsAWholeReading) {
    // The records are chosen to be awkward: level 2 is inactive, Seven.json does not show its id
    // as a number, and ids 4, 6 and 8 are missing although the replay range 2 up to 9 includes
    // them.
    Write(dir / "Level_2.json", Replace(Record(2), R"("isActive": true)", R"("isActive": false)"));
    Write(dir / "Seven.json", Record(7));
    Write(dir / "Level_5.json", Record(5));
    Catalogue(
        R"("levels": ["Level_3.json", "Level_1.json", "Level_2.json", "Seven.json", "Level_5.json"], "highestID": 8, "minRestartLevel": 2, "maxRestartLevel": 9)");
    // Runs from -1, before any level was won, to 9, past the highestID of 8.
    for (int last = -1; last <= 9; ++last) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            // Loaded anew for each pair of values, so records opened for an earlier one cannot
            // help the on-demand reading.
            const LoadedCatalogue whole = LoadCatalogue(dir.path());
            const LoadedCatalogue onDemand = LoadCatalogue(dir.path(), CatalogueReading::OnDemand);
            ASSERT_NE(whole.database, nullptr) << Problems();
            ASSERT_NE(onDemand.database, nullptr) << Problems();
            // Two generators with the same seed, one for each database, so both sides see the same
            // numbers.
            engine::Random a, b;
            a.Seed(seed);
            b.Seed(seed);
            for (int step = 0; step < 4; ++step) {
                const int next = whole.database->GetNextLevelID(last, a);
                EXPECT_EQ(onDemand.database->GetNextLevelID(last, b), next) << "after " << last << " seed " << seed;
                // Drawing once more from both checks that the two choices used up the same amount
                // of randomness; a differing count would shift later draws even where the level
                // was the same.
                EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "after " << last << " seed " << seed;
            }
            // The first record is the first one listed, id 3, not the lowest id.
            EXPECT_EQ(onDemand.database->FirstLevel()->id, 3);
        }
    }
}

}  // namespace
}  // namespace Quillmarch
