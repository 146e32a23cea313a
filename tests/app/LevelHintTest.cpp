/*
 * Asks HintLevel for the next move from the place a string of swipes leads to, and checks the exit
 * code together with the JSON or text answer. The fixture imports two small levels for each test,
 * Hint runs one question and Answer parses what it printed. The exit codes are 0 for a win, 1 for
 * none, 2 for a bad request and 3 for a search that ran out of budget.
 */
#include "app/LevelHint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LevelTools.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace Quillmarch::app {
namespace {

using nlohmann::json;

// Level 1: the power-up below first, then right (straight on, 2 soldiers lose to 3). Level 2
// cannot be won.
class LevelHintTest : public ::testing::Test {
protected:
    // The ids follow the order of import, so the order of the grids matters. A failed ASSERT here
    // also keeps the test body from running.
    void SetUp() override {
        for (const char* grid : {"# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #",
                                 "# # # # #\n# P1 - E3 #\n# # # # #"}) {
            std::ofstream(dir / "grid.txt") << grid;
            std::ostringstream ignored;
            ASSERT_EQ(ImportLevel(dir.path(), dir / "grid.txt", ignored, ignored), 0);
        }
    }
    // Empties both streams first, so Answer and the searches in err see the latest question alone.
    int Hint(const std::string& target, const std::string& swipes, long maxStates = 1000) {
        HintCommand command;
        command.target = target;
        command.swipes = swipes;
        command.json = true;
        command.maxStates = maxStates;
        out.str("");
        err.str("");
        return HintLevel(dir.path(), command, out, err);
    }
    json Answer() const { return json::parse(out.str()); }

    testsupport::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(LevelHintTest, AnswersTheNextMoveAndAShortestWinFromWhereTheSwipesLead) {
    struct Case {
        const char* level;
        const char* swipes;
        int exit;
        json expected;
    };
    // An expected object lists just the keys to compare. After "UD" the answer is the same as
    // after "D", since the U runs into the wall above and moves nobody.
    const Case cases[] = {
        {"1", "", 0, {{"level", 1}, {"after", ""}, {"win", true}, {"next", "D"}, {"moves", "DUR"}}},
        {"1", "D", 0, {{"win", true}, {"next", "U"}, {"moves", "UR"}}},
        // A wrong move first: the way back is part of the win.
        {"1", "UD", 0, {{"win", true}, {"next", "U"}, {"moves", "UR"}}},
        {"1", "DUR", 0, {{"win", true}, {"next", ""}, {"moves", ""}}},
        {"1", "R", 1, {{"win", false}, {"reason", "lost"}}},
        {"2", "", 1, {{"level", 2}, {"win", false}, {"reason", "no win"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hint(c.level, c.swipes), c.exit) << c.swipes << err.str();
        const json answer = Answer();
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(answer[key], value) << c.swipes << " " << key;
        EXPECT_GE(answer["seconds"].get<double>(), 0.0);
    }
    // By record file too, and as a line of text.
    HintCommand command;
    command.target = (dir / "Level_1.json").string();
    command.swipes = "D";
    EXPECT_EQ(HintLevel(dir.path(), command, out, err), 0);
    // Hint is what empties out, and this call went around it, so the last case's JSON still stands
    // before the line looked for.
    EXPECT_NE(out.str().find("next U, a win in 2: UR"), std::string::npos) << out.str();
}

TEST_F(LevelHintTest, ASearchOutOfBudgetSaysSoWithThree) {
    // Two positions are too few to settle level 1, which the test above wins with the default of
    // 1000.
    EXPECT_EQ(Hint("1", "", 2), 3);
    EXPECT_EQ(Answer()["win"], nullptr);
    EXPECT_EQ(Answer()["gaveUp"], "states");
    EXPECT_FALSE(Answer().contains("next"));
}

TEST_F(LevelHintTest, BadOptionsExitWithTwo) {
    EXPECT_EQ(Hint("1", "DX"), 2);
    EXPECT_NE(err.str().find("'X' is not one of U, D, L, R, z or ."), std::string::npos) << err.str();
    EXPECT_EQ(Hint("9", ""), 2);
    EXPECT_NE(err.str().find("no level with id 9"), std::string::npos) << err.str();
    EXPECT_EQ(Hint((dir / "missing.json").string(), ""), 2);
    // These go through the binary, because the fixture fills HintCommand itself and so skips the
    // reading of the command line.
    for (const char* args : {"levels hint", "levels hint 1 --seed x", "levels hint 1 --max-states 0"}) {
        EXPECT_EQ(testsupport::RunQuillmarch(args).exitCode, 2) << args;
    }
}

}  // namespace
}  // namespace Quillmarch::app
