/*
 * Checks how SolveLevels reports on a catalogue with one level that can be won and one that can't:
 * its exit code, its JSON and text output, and the par it writes into the records. The fixture
 * builds the catalogue anew for each test, Solve runs one command, and Lines and RecordedPar read
 * back what it printed and stored. CheckLevels, which can solve too, is tested on the same two
 * levels.
 */
#include "app/LevelSolve.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LevelTools.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {
namespace {

using nlohmann::json;

// A catalogue of two levels: 1 is won by swiping right, 2 cannot be won.
class LevelSolveTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* grid : {"# # # # #\n# P2 - E1 #\n# # # # #", "# # # # #\n# P1 - E3 #\n# # # # #"}) {
            std::ofstream(dir / "grid.txt") << grid;
            std::ostringstream ignored;
            ASSERT_EQ(ImportLevel(dir.path(), dir / "grid.txt", ignored, ignored), 0);
        }
    }
    // Each flag is a bit of its own, so a new one must take 8. Joining two of them with | gives an
    // int, which is why Solve takes an int.
    enum Flags { None = 0, All = 1, Json = 2, WritePar = 4 };
    // The small search of 2 seeds and 4 moves is enough for these levels, and the 4 comes back in
    // the "not solvable" message. Both streams are emptied first, so the checks see the latest run
    // alone.
    int Solve(std::string target, int flags = None, long maxStates = solver::SolveOptions::DEFAULT_MAX_STATES) {
        SolveCommand command;
        command.maxStates = maxStates;
        command.target = std::move(target);
        command.all = flags & All;
        command.json = flags & Json;
        command.writePar = flags & WritePar;
        command.seeds = 2;
        command.maxMoves = 4;
        out.str("");
        err.str("");
        return SolveLevels(dir.path(), command, out, err);
    }
    // Works on the output of a run with the Json flag; a line of plain text makes the parser throw
    // and the test fail.
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // The record must exist and be readable, as the result is used without a check. An empty
    // answer means a record without a par.
    std::optional<int> RecordedPar(int id) const {
        std::string problem;
        return ReadLevelFile(dir / ("Level_" + std::to_string(id) + ".json"), problem)->par;
    }

    testsupport::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(LevelSolveTest, EveryLevelGetsOneJsonLineAndAnUnsolvableOneFailsTheRun) {
    // Level 1 is solved, yet the one level without a win makes the whole run return 1.
    EXPECT_EQ(Solve("", All | Json), 1) << err.str();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["file"], (dir / "Level_1.json").string());
    EXPECT_EQ(lines[0]["solvable"], true);
    EXPECT_EQ(lines[0]["par"], 1);
    EXPECT_EQ(lines[0]["moves"], "R");
    EXPECT_EQ(lines[0]["fragile"], false);
    EXPECT_GT(lines[0]["states"].get<int>(), 0);
    EXPECT_GE(lines[0]["seconds"].get<double>(), 0.0);
    EXPECT_EQ(lines[1]["solvable"], false);
    EXPECT_FALSE(lines[1].contains("moves"));
    EXPECT_FALSE(lines[1].contains("par"));

    EXPECT_EQ(Solve("1"), 0) << err.str();
    EXPECT_NE(out.str().find("level 1 (Level_1.json): par 1, moves R"), std::string::npos) << out.str();
    // A target can be a path as well as an id.
    EXPECT_EQ(Solve((dir / "Level_2.json").string()), 1);
    EXPECT_NE(out.str().find("not solvable within 4 moves"), std::string::npos) << out.str();
}

TEST_F(LevelSolveTest, AParDifferentFromTheRecordedOneFailsUntilItIsWrittenAgain) {
    // Still 1 because of level 2, but the par of level 1 is written all the same.
    EXPECT_EQ(Solve("", All | WritePar), 1);
    EXPECT_EQ(RecordedPar(1), 1);
    EXPECT_EQ(RecordedPar(2), std::nullopt);
    EXPECT_EQ(Solve("1"), 0) << out.str();

    std::string error;
    TilemapData level = *ReadLevelFile(dir / "Level_1.json", error);
    // The solver finds 1, so a recorded 3 must fail. The run after the JSON one fails again, since
    // without WritePar the record stays as it is.
    level.par = 3;
    ASSERT_TRUE(WriteLevelFile(dir / "Level_1.json", level, error)) << error;
    EXPECT_EQ(Solve("1", Json), 1);
    EXPECT_EQ(Lines().at(0)["recordedPar"], 3);
    EXPECT_EQ(Solve("1"), 1);
    EXPECT_NE(out.str().find("the recorded par is 3"), std::string::npos) << out.str();
}

TEST_F(LevelSolveTest, CheckWithSolveReportsTheLevelThatCannotBeWon) {
    EXPECT_EQ(CheckLevels(dir.path(), out, true), 1);
    // The limit is 12 and not 4, as this call doesn't go through Solve. Level 1 adds no line, so
    // the whole output can be compared.
    EXPECT_EQ(out.str(), (dir / "Level_2.json").string() + ": cannot be won within 12 moves\n");
}

TEST_F(LevelSolveTest, ALevelOutOfBudgetIsNeitherSolvableNorNotAndExitsWithThree) {
    // The first test gets false and exit code 1 for this same level; with 3 positions the search
    // stops before it can tell, so the answer is null.
    EXPECT_EQ(Solve("2", Json, 3), 3);
    const json line = Lines().at(0);
    EXPECT_EQ(line["solvable"], nullptr);
    EXPECT_EQ(line["gaveUp"], "states");
    EXPECT_FALSE(line.contains("par"));
    EXPECT_EQ(Solve("2", None, 3), 3);
    EXPECT_NE(out.str().find("level 2 (Level_2.json): gave up after 3 positions (--max-states)"), std::string::npos)
        << out.str();
}

TEST_F(LevelSolveTest, BadOptionsExitWithTwo) {
    // No target and no All leaves nothing to solve, and the next line gives both at once; each is
    // refused.
    EXPECT_EQ(Solve(""), 2);
    EXPECT_EQ(Solve("1", All), 2);
    EXPECT_EQ(Solve("9"), 2);
    EXPECT_NE(err.str().find("no level with id 9"), std::string::npos) << err.str();
    EXPECT_EQ(Solve((dir / "missing.json").string()), 2);
    for (const char* args : {"levels solve 1 --seeds 0", "levels solve --all --jobs x", "levels solve 1 --all",
                             "levels solve 1 --max-states 0", "levels solve 1 --max-seconds -1"}) {
        EXPECT_EQ(testsupport::RunQuillmarch(args).exitCode, 2) << args;
    }
}

}  // namespace
}  // namespace Quillmarch::app
