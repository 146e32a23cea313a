/*
 * Drives the level commands against a throwaway folder: some tests call ImportLevel, NewLevel,
 * ShowLevel and CheckLevels directly and read string streams, others run the game's binary and
 * judge its exit code and printed text. A typical test draws a small grid, imports it, edits the
 * written JSON by text replacement and looks at what is then reported. The folder and the streams
 * live for one test, so ids start again from 1, while text in the streams piles up across calls
 * until a test empties it.
 */
#include "app/LevelTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed before the next statement reads it.
// An existing file is replaced whole.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
// A file that cannot be opened reads as an empty string. A replace at a find that failed then
// throws std::out_of_range, so an edit that misses its text fails the test.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LevelToolsTest : public ::testing::Test {
protected:
    // Adds a level drawn as a grid; answers the exit code.
    int Import(const std::string& grid) {
        // Each import overwrites the same grid.txt, so errors name that file and the last grid
        // stays there for later use.
        Write(dir / "grid.txt", grid);
        return ImportLevel(dir.path(), dir / "grid.txt", out, err);
    }
    testsupport::TempDir dir;
    // A test that compares the whole text, or looks for text an earlier call could have left, must
    // empty the stream with str("") first.
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LevelToolsTest, ShippedCatalogueChecksClean) {
    // No folder is given, so the binary checks its default catalogue.
    const auto result = testsupport::RunQuillmarch("levels check");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("no problems"), std::string::npos) << result.output;
}

TEST_F(LevelToolsTest, CheckListsEveryProblemAndFails) {
    ASSERT_EQ(Import("# P2 E1 #"), 0) << err.str();
    ASSERT_EQ(Import("# P2 > #"), 0) << err.str();
    std::string one = Read(dir / "Level_1.json");
    // The first match is the P2 cell at (1, 0). Tiles are stored column by column, ten to a
    // column, so it is reported as tiles[1 * 10 + 0], that is tiles[10]. The 15 is the length of
    // the replaced text and must change with it.
    one.replace(one.find("\"objectType\": 1"), 15, "\"objectType\": 8");
    Write(dir / "Level_1.json", one);
    std::string two = Read(dir / "Level_2.json");
    // The '>' at (2, 0) is stored as tile type 3 with direction 1, and direction 6 does not exist.
    // Its index is 2 * 10 + 0 = 20.
    two.replace(two.find("\"tileType\": 3, \"tileValue\": 1"), 29, "\"tileType\": 3, \"tileValue\": 6");
    Write(dir / "Level_2.json", two);

    const auto result = testsupport::RunQuillmarch("levels check --levels '" + dir.path().string() + "'");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find((dir / "Level_1.json").string() +
                                 ": tiles[10].tileObjectData.objectType: 8 is not an object kind"),
              std::string::npos)
        << result.output;
    EXPECT_NE(
        result.output.find((dir / "Level_2.json").string() + ": tiles[20].tileTypeData.tileValue: booster direction 6"),
        std::string::npos)
        << result.output;
    // Two newlines in all: one line for each broken record, with no follow-on reports and no
    // summary after them.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 2) << result.output;
}

TEST_F(LevelToolsTest, LevelsFolderMayBeGivenBeforeOrAfterTheCommand) {
    ASSERT_EQ(Import("P2 E1"), 0) << err.str();
    const std::string folder = "'" + dir.path().string() + "'";
    for (const std::string& args : {"levels check --levels " + folder, "levels --levels " + folder + " check",
                                    "--levels " + folder + " levels check"}) {
        const auto result = testsupport::RunQuillmarch(args);
        EXPECT_EQ(result.exitCode, 0) << args << "\n" << result.output;
        // A count of 1 level from this folder's catalogue shows that the option took effect,
        // whichever place it was given in.
        EXPECT_NE(result.output.find((dir / "catalogue.json").string() + ": 1 level, highestID 1"), std::string::npos)
            << args << "\n"
            << result.output;
    }
}

TEST_F(LevelToolsTest, ImportAddsTheNextIdWithExtentsFromTheCells) {
    ASSERT_EQ(Import("# # # #\n# P3 E1 #\n# # # #"), 0) << err.str();
    ASSERT_EQ(Import(". . #\n. # P1 #\n. . #"), 0) << err.str();
    EXPECT_NE(out.str().find("Level 2 written"), std::string::npos) << out.str();

    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_NE(loaded.database, nullptr) << loaded.problems.front();
    EXPECT_EQ(loaded.file.levels, (std::vector<std::string>{"Level_1.json", "Level_2.json"}));
    EXPECT_EQ(loaded.database->highestID, 2);
    const auto& second = *loaded.database->GetLevelCustom(2);
    // Columns 1 to 3 are in use, so the width is 3 and the offset 1. Rows 0 to 2 give a realHeight
    // of 2: the distance from the first row to the last, not their number, just as four rows give
    // 3 in the show test.
    EXPECT_EQ(std::tuple(second.realWidth, second.offsetX, second.realHeight, second.offsetY), std::tuple(3, 1, 2, 0));
    EXPECT_TRUE(second.isActive);
    // What import writes must itself pass the check.
    EXPECT_EQ(CheckLevels(dir.path(), out), 0);
}

TEST_F(LevelToolsTest, ImportRefusesBrokenGridsAndNeverOverwritesARecord) {
    EXPECT_NE(Import("# Q #"), 0);
    // Errors in reading the grid count lines and cells from 1, while the coordinates in rule
    // errors, such as (0, 0) below, count from 0.
    EXPECT_NE(err.str().find("grid.txt: line 1, cell 2: \"Q\": unknown tile 'Q'"), std::string::npos) << err.str();
    // The tile character comes before the object, so ".P3" puts an army on an empty cell.
    EXPECT_NE(Import(".P3 E1"), 0);
    EXPECT_NE(err.str().find("a player army stands on the empty cell (0, 0)"), std::string::npos) << err.str();
    // A refused first import must not leave a catalogue behind either.
    EXPECT_FALSE(fs::exists(dir / "catalogue.json"));

    // With no catalogue the next id is 1, and the file for that id is already taken by a record no
    // catalogue lists.
    Write(dir / "Level_1.json", "designer's draft");
    EXPECT_NE(Import("P3 E1"), 0);
    EXPECT_NE(err.str().find("already exists"), std::string::npos) << err.str();
    EXPECT_EQ(Read(dir / "Level_1.json"), "designer's draft");
}

// Imports run at once take turns at the catalogue: each one that says "added" has added its
// level, under an id of its own, and none replaces a record.
TEST_F(LevelToolsTest, ImportsRunAtOnceEachAddTheirLevel) {
    // The first import runs alone to create the catalogue and to leave grid.txt for the parallel
    // runs, which only read it.
    ASSERT_EQ(Import("# P2 E1 #"), 0) << err.str();
    const std::string first = Read(dir / "Level_1.json");
    constexpr int kRuns = 8;
    std::vector<std::thread> runs;
    runs.reserve(kRuns);
    // Sized before the threads start, so each one writes its own slot without a lock and the
    // vector never moves.
    std::vector<testsupport::RunResult> results(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        // The index is captured by value because the loop changes it while the threads run.
        // Everything else is captured by reference and outlives them, as they are joined below.
        runs.emplace_back([&, i] {
            results[i] = testsupport::RunQuillmarch("levels import '" + (dir / "grid.txt").string() + "' --levels '" +
                                                    dir.path().string() + "'");
        });
    }
    for (std::thread& run : runs) run.join();
    for (const auto& result : results) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("added to"), std::string::npos) << result.output;
    }
    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_TRUE(loaded.database) << loaded.problems.front();
    // One level from before and eight from the runs: 9 levels with a highest id of 9. If one run
    // overwrote another's catalogue, fewer would be listed.
    EXPECT_EQ(loaded.database->levels.size(), 1u + kRuns);
    EXPECT_EQ(loaded.database->highestID, 1 + kRuns);
    EXPECT_EQ(Read(dir / "Level_1.json"), first);
}

TEST_F(LevelToolsTest, TrapsAreRefusedByImportAndReportedByCheckWithFileAndCell) {
    // The boosters at (2, 1) and (4, 1) face each other across one ground cell, so each would send
    // an army straight back to the other.
    EXPECT_EQ(Import("# # # # # # #\n# P3 > - < E1 #\n# # # # # # #"), 1);
    EXPECT_NE(err.str().find("grid.txt: cell (2, 1): boosters (2, 1), (4, 1) relaunch an army for ever"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(dir / "Level_1.json"));

    ASSERT_EQ(Import("# # # # #\n# P3 - E1 #\n# # # # #"), 0) << err.str();
    std::string record = Read(dir / "Level_1.json");
    // The '-' at (2, 1) is stored as tile type 1. Swapping it for type 5 with value 1 makes a
    // single sawblade end on track 1, so the record stays well formed and only the missing partner
    // is left to report.
    const std::string ground = R"({"x": 2, "y": 1, "tileTypeData": {"tileType": 1, "tileValue": 0})";
    ASSERT_NE(record.find(ground), std::string::npos) << record;
    record.replace(record.find(ground), ground.size(),
                   R"({"x": 2, "y": 1, "tileTypeData": {"tileType": 5, "tileValue": 1})");
    Write(dir / "Level_1.json", record);
    // The import has written to this stream, and the check's whole output is compared below.
    out.str("");
    EXPECT_EQ(CheckLevels(dir.path(), out), 1);
    EXPECT_EQ(out.str(), (dir / "Level_1.json").string() +
                             ": cell (2, 1): sawblade end of track 1 has no partner, so no blade runs from it\n");
}

TEST_F(LevelToolsTest, ImportAndCheckReportTheLargestArmyAndImportRefusesOnePastTheLimit) {
    // Seven doublings of 99 give 99 * 128 = 12672 at cell (7, 0). The sixth gives 6336, still
    // within the limit, so the report names the first cell that goes past it.
    EXPECT_EQ(Import("P99 D D D D D D D E1"), 1);
    EXPECT_NE(err.str().find("grid.txt: cell (7, 0): an army can reach 12672 soldiers here, above the limit of 10000"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(dir / "Level_1.json"));

    ASSERT_EQ(Import("# P3 D E1 #"), 0) << err.str();
    // 3 soldiers from (1, 0), doubled once at (2, 0), make 6. The message lists the steps that
    // lead to the number.
    EXPECT_NE(out.str().find("Its largest army: 6 soldiers, the army at (1, 0) (3), doubled at (2, 0)"),
              std::string::npos)
        << out.str();
    out.str("");
    EXPECT_EQ(CheckLevels(dir.path(), out), 0);
    EXPECT_NE(out.str().find("largest army 6 soldiers (Level_1.json): no problems"), std::string::npos) << out.str();
}

TEST_F(LevelToolsTest, ImportRefusesSoldierCountsOutsideOneTo99) {
    // Negative numbers and the largest 32-bit value are still read as numbers, so it is the range
    // rule that refuses them, with the tile's index, rather than the grid reader.
    const std::pair<const char*, const char*> cases[] = {
        {"P0 E1", "tiles[0].tileObjectData.objectValue: a player army of 0 soldiers at (0, 0) is outside 1..99"},
        {"P3 E100", "tiles[10].tileObjectData.objectValue: an enemy army of 100 soldiers at (1, 0) is outside 1..99"},
        {"P3 E-2", "tiles[10].tileObjectData.objectValue: an enemy army of -2 soldiers"},
        {"P3 A2147483647 E1", "tiles[10].tileObjectData.objectValue: a power-up of 2147483647 soldiers"},
    };
    for (const auto& [grid, expected] : cases) {
        // Emptied so that a match can come only from this case.
        err.str("");
        EXPECT_EQ(Import(grid), 1) << grid;
        EXPECT_NE(err.str().find((dir / "grid.txt").string() + ": " + expected), std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(dir / "catalogue.json"));
    // Both ends of the range are allowed.
    EXPECT_EQ(Import("P99 E1 A1"), 0) << err.str();
}

TEST_F(LevelToolsTest, ImportOfAFolderIsRefusedWithoutAnAbort) {
    fs::create_directories(dir / "grids");
    // Run as a separate process, so an abort would show as an exit code other than 1 instead of
    // ending the test program.
    const auto result = testsupport::RunQuillmarch("levels import '" + (dir / "grids").string() + "' --levels '" +
                                                   dir.path().string() + "'");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find((dir / "grids").string() + ": cannot be read: not a regular file"), std::string::npos)
        << result.output;
}

TEST_F(LevelToolsTest, CheckReportsSoldierCountsExtentsAndTheReplayRange) {
    ASSERT_EQ(Import("# P2 E1 #"), 0) << err.str();
    ASSERT_EQ(Import("# P2 E1 #"), 0) << err.str();
    std::string one = Read(dir / "Level_1.json");
    // The player's army has the value 2, so the first "objectValue": 1 belongs to the enemy at (2,
    // 0), tiles[20].
    one.replace(one.find("\"objectValue\": 1"), 16, "\"objectValue\": 0");
    Write(dir / "Level_1.json", one);
    std::string two = Read(dir / "Level_2.json");
    two.replace(two.find("\"offsetY\": 0"), 12, "\"offsetY\": 10000000");
    Write(dir / "Level_2.json", two);
    std::string catalogue = Read(dir / "catalogue.json");
    // With two levels the range ends at 3, which is itself not replayed, so a start of 7 leaves
    // nothing in it.
    catalogue.replace(catalogue.find("\"minRestartLevel\": 1"), 20, "\"minRestartLevel\": 7");
    Write(dir / "catalogue.json", catalogue);

    const auto result = testsupport::RunQuillmarch("levels check --levels '" + dir.path().string() + "'");
    EXPECT_EQ(result.exitCode, 1);
    // All three files are reported in one run: a fault in the catalogue does not keep the levels
    // from being checked.
    for (const std::string& expected : {
             (dir / "catalogue.json").string() + ": maxRestartLevel: the replay range 7 up to 3 is empty",
             (dir / "Level_1.json").string() + ": tiles[20].tileObjectData.objectValue: an enemy army of 0 soldiers",
             (dir / "Level_2.json").string() + ": offsetY: 10000000 is outside 0..9",
         }) {
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
    }
}

TEST_F(LevelToolsTest, ImportRefusesToAddToABrokenCatalogue) {
    // Readable JSON, but with no levels and no replay range. Import turns it down before it writes
    // a record.
    Write(dir / "catalogue.json", R"({"levels": [], "highestID": 0})");
    EXPECT_NE(Import("P3 E1"), 0);
    EXPECT_NE(err.str().find("fix the catalogue first"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "Level_1.json"));
}

TEST_F(LevelToolsTest, NewAddsAnEmptyInactiveLevelInTheFirstGap) {
    ASSERT_EQ(Import("P3 E1"), 0);
    ASSERT_EQ(Import("P3 E2"), 0);
    fs::remove(dir / "Level_1.json");
    CatalogueFile catalogue = LoadCatalogue(dir.path()).file;  // still lists Level_1.json
    // Now id 1 is free both in the list and on disk, while 2 is still the highest.
    catalogue.levels = {"Level_2.json"};
    std::string error;
    ASSERT_TRUE(WriteCatalogueFile(dir.path(), catalogue, error)) << error;

    ASSERT_EQ(NewLevel(dir.path(), out, err), 0) << err.str();
    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_NE(loaded.database, nullptr) << loaded.problems.front();
    const auto level = loaded.database->GetLevelCustom(1);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->isActive);
    EXPECT_EQ(level->tiles.size(), 100u);
    // Filling the gap leaves the highest id alone; it does not move on to 3.
    EXPECT_EQ(loaded.database->highestID, 2);
}

TEST_F(LevelToolsTest, ShowDrawsTheGridWithExtentsAndLegend) {
    ASSERT_EQ(Import("# # #\n# *P3 #\n# E1 #\n# # #"), 0);
    out.str("");
    ASSERT_EQ(ShowLevel(dir.path(), "1", out, err), 0) << err.str();
    const std::string shown = out.str();
    EXPECT_NE(shown.find("; Level 1 (Level_1.json), active"), std::string::npos) << shown;
    // With both offsets at 0 the centre is half of each extent: 3 / 2 = 1.5.
    EXPECT_NE(shown.find("; realWidth 3, realHeight 3, offsetX 0, offsetY 0, centre (1.5, 1.5)"), std::string::npos)
        << shown;
    // A row is drawn with all ten cells, empty ones included, each four characters wide, and ends
    // with its row number as a note.
    EXPECT_NE(shown.find(" #   *P3 #   .   .   .   .   .   .   .   ; 1"), std::string::npos) << shown;
    EXPECT_NE(shown.find("; objects: P<n>  player army of n"), std::string::npos) << shown;

    // The picture imports back as the same level.
    out.str("");
    // The headings, row numbers and legend go in along with the grid, so import has to skip
    // whatever follows a ';'.
    ASSERT_EQ(Import(shown), 0) << err.str();
    EXPECT_EQ(LoadCatalogue(dir.path()).database->GetLevelCustom(2)->tiles,
              LoadCatalogue(dir.path()).database->GetLevelCustom(1)->tiles);

    std::ostringstream byFile;
    // A level can be named by the path of its file as well as by its id.
    EXPECT_EQ(ShowLevel(dir.path(), (dir / "Level_2.json").string(), byFile, err), 0) << err.str();
    EXPECT_NE(byFile.str().find("; Level 2 (Level_2.json)"), std::string::npos);
    EXPECT_NE(ShowLevel(dir.path(), "9", out, err), 0);
    EXPECT_NE(err.str().find("no level with id 9"), std::string::npos) << err.str();
}

TEST_F(LevelToolsTest, GameRefusesABrokenCatalogue) {
    Write(dir / "catalogue.json",
          R"({"levels": ["Level_1.json"], "highestID": 1, "minRestartLevel": 1, "maxRestartLevel": 2})");
    Write(dir / "Level_1.json", "{");
    // The time limit ends the run soon even if the game wrongly starts.
    const auto result =
        testsupport::RunQuillmarch("run --headless --max-seconds 0.1 --levels '" + dir.path().string() + "'");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find((dir / "Level_1.json").string() + ": not JSON"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace Quillmarch::app
