/*
 * Takes levels through their codes and back, mostly by running the game's binary and reading its
 * exit code and output. CodeOf makes a code from a level id or a record file, and the tests hand
 * that code to run or decode, so a break in encoding shows up in them as well. The level that
 * traps the player is built in memory and given to PrintLevelCode directly.
 */
#include "app/LevelCodeTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/LevelAssets.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {
namespace {

// Gives the first line printed, or the whole output if it has no line break. The check is an
// EXPECT because ASSERT can't be used in a function that returns a value, so after a failed
// command the caller goes on with whatever was printed.
std::string CodeOf(const std::string& target) {
    const auto result = testsupport::RunQuillmarch("levels code " + target);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output.substr(0, result.output.find('\n'));
}

// The report of a headless run, without what differs between a catalogue level and a shared one.
nlohmann::json Play(const std::string& levelOption, const std::string& swipes, const std::string& dataDir) {
    const auto result = testsupport::RunQuillmarch("run --headless --data-dir '" + dataDir + "' " + levelOption +
                                                   " --swipes '" + swipes + "' --report -");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    nlohmann::json report = nlohmann::json::parse(result.output, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << result.output;
    report.erase("analytics");
    // A win by code leaves the progress alone, which the next test checks, so it takes no part in
    // the comparison.
    report.erase("progress");
    return report;
}

// A shipped level with a blade, one with an obstacle and one that mixes everything play exactly
// as themselves after a trip through their codes.
TEST(LevelCodeTools, ALevelFromItsCodePlaysAsTheOriginal) {
    const struct {
        int id;
        const char* swipes;
    } levels[] = {{42, ".U"}, {46, "RD"}, {73, "RLRDRDLU"}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.id);
        // A folder for each run, so nothing the first one saves can change the second.
        testsupport::TempDir a, b;
        const std::string file = (content::ShippedLevelsDir() / LevelsDatabase::GetAssetFileName(l.id)).string();
        const nlohmann::json original = Play("--level-file '" + file + "'", l.swipes, a.path().string());
        const nlohmann::json shared = Play("--level-code " + CodeOf(std::to_string(l.id)), l.swipes, b.path().string());
        // Two lost runs could match as well; the win shows that the swipes carry the level to its
        // end.
        EXPECT_EQ(original.value("outcome", ""), "won");
        EXPECT_EQ(shared, original);
    }
}

TEST(LevelCodeTools, WinningALevelFromALinkLeavesTheProgressAsItWas) {
    testsupport::TempDir dir;
    const auto result = testsupport::RunQuillmarch("run --headless --data-dir '" + dir.path().string() +
                                                   "' --level-code " + CodeOf("5") + " --swipes RD --report -");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = nlohmann::json::parse(result.output);
    EXPECT_EQ(report["outcome"], "won");
    // The folder is new, so a win that counted would show here as a number above 0.
    EXPECT_EQ(report["progress"]["lastLevelFinished"], 0) << result.output;
    EXPECT_EQ(report["progress"]["totalLevelsFinished"], 0) << result.output;
}

TEST(LevelCodeTools, DecodeShowsTheLevelOrWritesARecordThatChecks) {
    const std::string code = CodeOf("5");
    const auto shown = testsupport::RunQuillmarch("levels decode " + code);
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("; Level 5 (level code), active"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("#  P4 -  -  #  -  #"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("; par 2"), std::string::npos) << shown.output;

    testsupport::TempDir dir;
    const std::string file = (dir / "shared.json").string();
    const auto written = testsupport::RunQuillmarch("levels decode " + code + " -o '" + file + "'");
    EXPECT_EQ(written.exitCode, 0) << written.output;
    std::vector<std::string> problems;
    EXPECT_TRUE(ReadLevelFile(file, problems)) << problems.front();
    // Full circle: id to code, code to record, and record to the very same code.
    EXPECT_EQ(CodeOf("'" + file + "'"), code);
}

TEST(LevelCodeTools, HostileCodesExitOneWithThePlayersMessage) {
    const std::string good = CodeOf("5");
    // Three cases bend a good code: its last four characters cut off, its first two replaced by
    // "7.", a stray character added. The number before the dot picks the message: 3 and 7 ask for
    // a newer game, while 1 with a bad body is damaged.
    const struct {
        std::string command;
        const char* message;
    } cases[] = {
        {"levels decode " + good.substr(0, good.size() - 4), "This level link is damaged"},
        {"levels decode 7." + good.substr(2), "This level needs a newer Quillmarch"},
        {"levels decode '" + good + "!'", "This level link is damaged"},
        {"levels decode ''", "This level link is damaged"},
        {"run --headless --level-code 1." + std::string(5000, 'A'), "This level link is damaged"},
        {"run --headless --level-code 3.AAAA", "This level needs a newer Quillmarch"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, as one command carries 5000 letters.
        SCOPED_TRACE(c.command.substr(0, 80));
        const auto result = testsupport::RunQuillmarch(c.command);
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(LevelCodeTools, ALevelThatTrapsThePlayerGetsNoCode) {
    testsupport::TempDir dir;
    TilemapData level;
    level.EnsureInitialized();
    level.id = 4;
    level.UpdateTile(0, 0, {TileType::Tile, 0}, {TileObjectType::Player, 2});
    level.UpdateTile(1, 0, {TileType::Booster, 1}, {});
    level.UpdateTile(2, 0, {TileType::Booster, 3}, {});
    std::string problem;
    // Writing the record must succeed, so that the refusal below comes from PrintLevelCode and not
    // from a file it can't find.
    ASSERT_TRUE(WriteLevelFile(dir / "loop.json", level, problem)) << problem;
    std::ostringstream out, err;
    EXPECT_EQ(PrintLevelCode(dir.path(), (dir / "loop.json").string(), out, err), 1);
    EXPECT_NE(err.str().find("relaunch"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace Quillmarch::app
