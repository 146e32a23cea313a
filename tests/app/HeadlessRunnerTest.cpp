/*
 * Plays small levels, drawn as text, through RunHeadless and checks the JSON report, the messages,
 * the exit code and the files left behind. Most tests use the fixture: LevelFile turns a picture
 * into a level record, Run plays it and keeps the exit code and messages, and the test checks the
 * code before it reads the returned report. Tests about output paths or failed storage call
 * RunHeadless themselves, because Run sets the data folder and the report target. The last test
 * starts the binary instead, to cover the command line as well.
 */
#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/LevelAssets.h"
#include "core/save/PlayerDataFile.h"
#include "engine/services/AtomicFile.h"
#include "sim/HeadlessGame.h"
#include "support/LevelPicture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace Quillmarch::app {
namespace {

using nlohmann::json;

// Runs the headless game in this process, on a fresh data folder, and reads its report.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    // Rows of the picture are split by line breaks and cells by spaces, counted from (0, 0) at the
    // top left; P, E and A with a number are an army, an enemy and an add of that size. A bad
    // picture is reported with EXPECT, since gtest's ASSERT cannot be used in a function that
    // returns a value.
    std::string LevelFile(const std::string& picture, int id) {
        std::string problem;
        const auto file = testsupport::WriteLevelPicture(dir.path(), picture, id, problem);
        EXPECT_FALSE(file.empty()) << problem;
        return file.string();
    }
    // The options are taken by value, so the two fields set here do not change the caller's copy.
    // Calls within one test share the same data folder, so progress carries over from one to the
    // next unless the test removes the folder in between.
    json Run(HeadlessOptions options) {
        options.dataDir = (dir / "data").string();
        // "-" sends the report to the `out` stream, which must then hold nothing but JSON;
        // messages go to `err`.
        options.report = "-";
        std::ostringstream out, err;
        exitCode = RunHeadless(options, out, err);
        errors = err.str();
        // A failed run gives a null report, so a test has to check exitCode before it looks
        // anything up in it.
        return exitCode == 0 ? json::parse(out.str()) : json();
    }
    // Keeps the events in report order, each as its name and level: {"event": "level_started",
    // "level": 1} becomes "level_started 1".
    static std::vector<std::string> Events(const json& report) {
        std::vector<std::string> out;
        for (const auto& r : report["analytics"])
            out.push_back(r["event"].get<std::string>() + " " + r["level"].dump());
        return out;
    }

    // gtest builds a new fixture for each test, so no test sees another's files.
    testsupport::TempDir dir;
    // Starts at a value no test expects, so a check made before any Run fails.
    int exitCode = -1;
    std::string errors;
};

using Strings = std::vector<std::string>;

TEST_F(HeadlessRunnerTest, AWonLevelReportsWhereTheArmiesCameToRestAndTheWin) {
    HeadlessOptions options;
    // The army of 3 at (1, 1) slides right, takes the add at (3, 1) to become 5, and loses one
    // soldier to the enemy at (5, 1), where it rests with 4.
    options.levelFile = LevelFile("# # # # # # #\n# P3 - A2 - E1 #\n# # # # # # #", 42);
    options.swipes = "RLR";
    const json report = Run(options);
    ASSERT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(report["level"], 42);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["swipes"], 1);  // the level was won before the game took swipes again
    EXPECT_EQ(report["armies"], json::parse(R"([{"x": 5, "y": 1, "soldiers": 4}])"));
    EXPECT_EQ(report["enemies"], json::array());
    // The events say level 1 although the record's id is 42, while the saved progress below keeps
    // 42 as the last level and counts one level finished.
    EXPECT_EQ(Events(report), (Strings{"level_started 1", "level_completed 1"}));
    EXPECT_EQ(report["progress"], json::parse(R"({"lastLevelFinished": 42, "totalLevelsFinished": 1})"));
    EXPECT_LT(report["gameTime"].get<float>(), 5.0f);
}

TEST_F(HeadlessRunnerTest, ALostLevelLeavesTheEnemyWithTheDifference) {
    HeadlessOptions options;
    // One soldier meets three: the army is gone and the enemy keeps 3 - 1 = 2 on its own cell.
    options.levelFile = LevelFile("# # # # #\n# P1 - E3 #\n# # # # #", 7);
    options.swipes = "R";
    const json report = Run(options);
    ASSERT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(report["outcome"], "lost");
    EXPECT_EQ(report["armies"], json::array());
    EXPECT_EQ(report["enemies"], json::parse(R"([{"x": 3, "y": 1, "soldiers": 2}])"));
    EXPECT_EQ(Events(report), (Strings{"level_started 1", "level_failed 1"}));
    // The loss is reported as an event but does not count as a finished level.
    EXPECT_EQ(report["progress"]["totalLevelsFinished"], 0);
}

TEST_F(HeadlessRunnerTest, WithoutADecisionTheRunStopsUnfinishedAtTheTimeLimit) {
    HeadlessOptions options;
    // Walls close the army in on all four sides, so no swipe can decide the level and only the
    // time limit ends the run.
    options.levelFile = LevelFile("# # # # #\n# P1 # E3 #\n# # # # #", 7);
    options.swipes = "RUDL";
    options.maxSeconds = 2;
    const json report = Run(options);
    // Running out of time is an outcome, not an error, so the exit code stays 0.
    ASSERT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(report["outcome"], "unfinished");
    // Swipes count once the game takes them, even when no army can move.
    EXPECT_EQ(report["swipes"], 4);
    // Time advances in whole frames, so the run may end slightly off the limit.
    EXPECT_NEAR(report["gameTime"].get<float>(), 2.0f, 0.05f);
    EXPECT_EQ(report["armies"], json::parse(R"([{"x": 1, "y": 1, "soldiers": 1}])"));
}

TEST_F(HeadlessRunnerTest, ACatalogueLevelIsReachedThroughTheDebugJump) {
    // Both levels are played on one data folder, so the jump to level 5 starts from a save in
    // which level 1 is already won.
    for (int id : {1, 5}) {
        HeadlessOptions options;
        options.level = id;
        // These swipes solve the shipped levels, so a change to either level's layout may need new
        // ones here.
        options.swipes = id == 1 ? "R" : "RD";
        const json report = Run(options);
        ASSERT_EQ(exitCode, 0) << errors;
        EXPECT_EQ(report["level"], id);
        EXPECT_EQ(report["outcome"], "won") << id;
        // After a jump the event carries the catalogue id, unlike a run from a level file.
        EXPECT_EQ(Events(report).front(), "level_started " + std::to_string(id));
        EXPECT_EQ(report["progress"]["lastLevelFinished"], id);
    }
}

TEST_F(HeadlessRunnerTest, AWaitLetsTheBladeGoByBeforeTheNextSwipe) {
    // The army crosses the blade's track on its way up to the enemy.
    const std::string level =
        LevelFile("# # # E3 # # #\n# # # - # # #\n# # # S1 - S1 #\n# # - P5 # # #\n# # # # # # #", 14);
    // The army of 5 at (3, 3) must cross the blade's end at (3, 2) to reach the 3 enemies at (3,
    // 0). Swiped at once it loses too many soldiers to the blade to win; after one or two waits it
    // gets through with enough.
    for (const auto& [swipes, outcome] : {std::pair{"U", "lost"}, std::pair{".U", "won"}, std::pair{"..U", "won"}}) {
        HeadlessOptions options;
        options.levelFile = level;
        options.swipes = swipes;
        const json report = Run(options);
        ASSERT_EQ(exitCode, 0) << errors;
        EXPECT_EQ(report["outcome"], outcome) << swipes;
        // Waits are not swipes: "..U" still reports one.
        EXPECT_EQ(report["swipes"], 1) << swipes;
    }
}

TEST_F(HeadlessRunnerTest, TheFrameRateIsAnOption) {
    HeadlessOptions options;
    options.levelFile = LevelFile("# # # # # #\n# P2 - - E1 #\n# # # # # #", 3);
    options.swipes = "R";
    // Longer frames carry the army further per step, yet it must still stop on the enemy's cell,
    // (4, 1), with 2 - 1 = 1 soldier.
    options.frameSeconds = 1.0f / 30;
    const json report = Run(options);
    ASSERT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["armies"], json::parse(R"([{"x": 4, "y": 1, "soldiers": 1}])"));
}

TEST_F(HeadlessRunnerTest, BadInputIsRefusedWithAMessageNamingIt) {
    struct Case {
        const char* what;
        HeadlessOptions options;
        int exitCode;
        const char* message;
    };
    const std::string broken = (dir / "broken.json").string();
    // This is valid JSON with a text where the id should be a number, so the message has to name
    // the field as well as the file.
    std::ofstream(broken) << R"({"id": "seven"})";
    // A catalogue whose records are read as they are played: level 2's is damaged, then level 1's,
    // the one behind the title screen.
    const std::filesystem::path levels = dir / "levels";
    std::filesystem::create_directories(levels);
    // Level 1 starts out intact, because the case that plays the damaged level 2 has to get past
    // the title screen first.
    std::filesystem::copy_file(content::ShippedLevelsDir() / "Level_1.json", levels / "Level_1.json");
    std::ofstream(levels / "Level_2.json") << R"({"id": 2, "tiles": 7})";
    std::ofstream(levels / "catalogue.json")
        << R"({"levels": ["Level_1.json", "Level_2.json"], "highestID": 2, "minRestartLevel": 1, "maxRestartLevel": 2})";
    HeadlessOptions swipes, missing, damaged, level, report, damagedLevel, damagedTitle;
    swipes.swipes = "RUX";
    missing.levelFile = (dir / "nowhere.json").string();
    damaged.levelFile = broken;
    level.level = 99;
    damagedLevel.levelsDir = levels.string();
    damagedLevel.level = 2;
    damagedTitle = damagedLevel;
    damagedTitle.level = 1;
    // A malformed option value gives 2; a level or file that cannot be found or read gives 1. The
    // order matters, since the last case damages a file that the one before it needs whole.
    const Case cases[] = {
        {"unknown swipe", swipes, 2, "--swipes RUX: 'X' is not one of U, D, L, R, z or ."},
        {"missing level file", missing, 1, "nowhere.json"},
        {"damaged level file", damaged, 1, "broken.json: id"},
        {"unknown level", level, 1, "--level 99: the catalogue has no level with this id"},
        {"damaged record played", damagedLevel, 1, "Level_2.json: "},
        {"damaged record behind the title", damagedTitle, 1, "Level_1.json: "},
    };
    for (const Case& c : cases) {
        // The case is recognised by its text, so renaming it in the table without changing it here
        // would leave level 1 intact and the run would not fail as expected.
        if (std::string(c.what) == "damaged record behind the title") {
            std::filesystem::copy_file(levels / "Level_2.json", levels / "Level_1.json",
                                       std::filesystem::copy_options::overwrite_existing);
            // A fresh save, whose first level is level 1.
            std::filesystem::remove_all(dir / "data");
        }
        Run(c.options);
        EXPECT_EQ(exitCode, c.exitCode) << c.what;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    }
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened reads as
// empty, so two missing files would compare equal.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A report, picture or sound that would land on a file the run reads, or on no file at all, is
// refused before anything is opened: the record and the save stay as they were.
TEST_F(HeadlessRunnerTest, OutputsOnTheRunsInputsOrOnNoFileAreRefusedBeforeAnythingIsWritten) {
    const std::string level = LevelFile("# # # # #\n# P2 - E1 #\n# # # # #", 3);
    const std::string record = ReadText(level);
    const std::filesystem::path data = dir / "data", save = data / "player.data";
    const std::filesystem::path levels = dir / "levels";
    std::filesystem::create_directories(levels);
    HeadlessOptions first;
    first.levelFile = level;
    first.swipes = "R";
    // A proper win comes first, so that there is a save with progress in it for the refused runs
    // to leave alone.
    Run(first);
    ASSERT_EQ(exitCode, 0) << errors;
    const std::string saved = ReadText(save);

    struct Case {
        const char* what;
        // An unset value leaves the option out, while an empty string is an option given with no
        // name, which is refused.
        std::optional<std::string> report, screenshot, audio;
        const char* message;
    };
    const std::string other = (dir / "out.wav").string();
    // The catalogue folder exists but is empty, so that case is refused for where the path lies
    // and not for a file it would overwrite. In the case of one shared file, neither output
    // touches an input; they only clash with each other.
    const Case cases[] = {
        {"report on the level file", level, {}, {}, "is the --level-file the run plays"},
        {"picture on the level file", {}, level, {}, "is the --level-file the run plays"},
        {"sound on the save", {}, {}, save.string(), "is the game's own player.data"},
        {"report on the preferences", (data / "prefs.json").string(), {}, {}, "is the game's own prefs.json"},
        {"report in the catalogue folder",
         (levels / "catalogue.json").string(),
         {},
         {},
         "lies in the catalogue folder"},
        {"report and sound on one file", other, {}, other, "is also the --report file"},
        {"picture of no name", {}, std::string(), {}, "--screenshot '': not a file name"},
        {"report on a folder", dir.path().string(), {}, {}, "is a folder"},
    };
    for (const Case& c : cases) {
        // The options are built afresh for each case and passed straight to RunHeadless, because
        // Run would replace the report path under test with "-".
        HeadlessOptions options;
        options.dataDir = data.string();
        options.levelFile = level;
        options.levelsDir = levels.string();
        options.swipes = "R";
        options.report = c.report;
        options.screenshot = c.screenshot;
        options.audioOut = c.audio;
        std::ostringstream out, err;
        EXPECT_EQ(RunHeadless(options, out, err), 2) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
        // Checked after every case, so a damaged file is blamed on the case that damaged it.
        EXPECT_EQ(ReadText(level), record) << c.what;
        EXPECT_EQ(ReadText(save), saved) << c.what;
        EXPECT_FALSE(std::filesystem::exists(other)) << c.what;
    }

    // A run that fails leaves an earlier report as it was: the new one is written whole at the end.
    const std::filesystem::path report = dir / "report.json";
    std::ofstream(report) << "earlier";
    HeadlessOptions broken;
    broken.dataDir = data.string();
    broken.levelFile = (dir / "nowhere.json").string();
    broken.report = report.string();
    std::ostringstream out, err;
    // The output path is fine here and the missing level file is what fails, hence 1 and not 2.
    EXPECT_EQ(RunHeadless(broken, out, err), 1);
    EXPECT_EQ(ReadText(report), "earlier");
}

TEST_F(HeadlessRunnerTest, ReportsThatCouldNotBeStoredMakeTheExitCodeOne) {
    // A folder with the name of the analytics file keeps that file from being opened for writing,
    // while the save beside it can still be stored.
    std::filesystem::create_directories(dir / "data" / "analytics.jsonl");
    HeadlessOptions options;
    options.levelFile = LevelFile("# # # # #\n# P2 - E1 #\n# # # # #", 3);
    options.swipes = "R";
    options.dataDir = (dir / "data").string();
    options.report = "-";
    std::ostringstream out, err;
    // The level is won and the report is still written in full; only the exit code and the message
    // tell of the loss.
    EXPECT_EQ(RunHeadless(options, out, err), 1);
    const json report = json::parse(out.str());
    // The two are the start and the completion of the level.
    EXPECT_EQ(report["analyticsLost"], 2);
    // The key is left out altogether when the progress was saved, so its presence is what a reader
    // of the report should test.
    EXPECT_EQ(report.count("unsavedProgress"), 0u);
    EXPECT_NE(err.str().find("2 analytics reports were lost"), std::string::npos) << err.str();
}

// Jumping to a level, or winning a record of a lower id, moves the progress back as the debug
// screen would; on the player's own folder the run says so.
TEST_F(HeadlessRunnerTest, ARunThatMovesTheProgressBackSaysSo) {
    const std::string record = LevelFile("# # # # #\n# P2 - E1 #\n# # # # #", 1);
    struct Case {
        const char* what;
        std::optional<int> level;
        std::optional<std::string> levelFile;
        const char* swipes;
        bool said;
    };
    // From 30, both a jump to level 3 and a win of record 1 lead backwards; from 0, winning level
    // 1 leads forwards and must bring no message.
    const Case cases[] = {
        {"a jump back", 3, {}, "", true},
        {"a record of a lower id won", {}, record, "R", true},
        {"the next level won", {}, {}, "R", false},
    };
    for (const Case& c : cases) {
        // Each case writes its own save, since the progress left by the one before would change
        // what counts as going back.
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        // Without a level named, the run plays the next one, level 1, from none won.
        const PlayerData progress = c.level || c.levelFile ? PlayerData(30, 30) : PlayerData(0, 0);
        std::string error;
        ASSERT_TRUE(engine::WriteFileAtomically(dir / "data" / "player.data", PlayerDataFile::Encode(progress), error));
        HeadlessOptions options;
        options.level = c.level;
        options.levelFile = c.levelFile;
        options.swipes = c.swipes;
        Run(options);
        EXPECT_EQ(exitCode, 0) << c.what << ": " << errors;
        // Compares both ways: the message must be there when expected and missing otherwise.
        EXPECT_EQ(errors.find("moved the progress in") != std::string::npos, c.said) << c.what << ": " << errors;
    }
}

// A game holds the folder; a run on the same folder plays, saves nothing and says why.
TEST_F(HeadlessRunnerTest, ARunOnAFolderAnotherGameUsesKeepsItsWinsToItself) {
    sim::HeadlessGame::Settings settings;
    settings.dataDir = (dir / "data").string();
    settings.quiet = true;
    std::filesystem::create_directories(dir / "data");
    // This game has to stay alive until the last check, because it is what keeps the folder in use
    // during the run below.
    sim::HeadlessGame owner(settings);
    std::string problem;
    ASSERT_TRUE(owner.SetUp(problem) && owner.LoadScene(problem)) << problem;
    // Read after the owner has loaded its scene, so that anything it writes while starting is not
    // mistaken for a change made by the run.
    const std::string saved = ReadText(dir / "data" / "player.data");

    HeadlessOptions options;
    options.levelFile = LevelFile("# # # # #\n# P2 - E1 #\n# # # # #", 3);
    options.swipes = "R";
    Run(options);
    // The win could not be kept, so the run ends with 1 even though the level itself can be won
    // with this swipe.
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(errors.find("another game is using the data folder"), std::string::npos) << errors;
    EXPECT_EQ(ReadText(dir / "data" / "player.data"), saved);
}

TEST(HeadlessRunnerCommandLine, WritesTheReportFileAndRefusesConflictingOptions) {
    testsupport::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const std::string reportFile = (dir / "report.json").string();
    // Goes through the real option parsing, so that --fps, --swipes and --report are shown to
    // reach the run together.
    const auto run =
        testsupport::RunQuillmarch("run --headless --level 2 --swipes L --fps 30 --report '" + reportFile + "'" + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(reportFile);
    const json report = json::parse(in);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["level"], 2);

    // x.json need not exist: the two options are refused together before any level file is opened.
    const auto both = testsupport::RunQuillmarch("run --headless --level 2 --level-file x.json" + data);
    EXPECT_NE(both.exitCode, 0);
    // "excludes" is the wording CLI11 uses for options that cannot be combined, so the exit code
    // is its own too and only has to be non-zero.
    EXPECT_NE(both.output.find("excludes"), std::string::npos) << both.output;
}

}  // namespace
}  // namespace Quillmarch::app
