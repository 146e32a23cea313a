/*
 * Plays short games on small pictures and compares the keys of the positions they end in. KeyAfter
 * writes the picture to a level file, plays the moves in a fresh SimGame, checks how it stopped
 * and answers its key. Keys are compared only between games expected to stop Ready; the won and
 * lost games are run for their stop alone.
 */
#include "solver/SimGame.h"

#include <gtest/gtest.h>

#include "support/LevelPicture.h"
#include "support/TempDir.h"

namespace Quillmarch::solver {
namespace {

namespace fs = std::filesystem;

class SimGameTest : public ::testing::Test {
protected:
    std::string KeyAfter(const std::string& picture, const std::string& moves, Stop expected = Stop::Ready) {
        std::string problem;
        LevelRef level;
        level.levelFile = testsupport::WriteLevelPicture(dir.path(), picture, 3, problem);
        SimGame game(level, 1, moves);
        EXPECT_TRUE(game.Start(problem)) << problem;
        EXPECT_EQ(game.Play(30.0f), expected) << moves;
        return game.Key();
    }
    testsupport::TempDir dir;
};

TEST_F(SimGameTest, PositionsMatchWhateverTheTimeTakenAndDifferWhereTheArmiesDo) {
    const char* level = "# # # # # #\n# P2 - - E3 #\n# - # # # #\n# A2 # # # #\n# # # # # #";
    const std::string start = KeyAfter(level, "");
    EXPECT_EQ(KeyAfter(level, "U"), start);  // the wall above: nothing moves
    EXPECT_EQ(KeyAfter(level, "DU.U"), KeyAfter(level, "DU"));
    EXPECT_NE(KeyAfter(level, "D"), start);
    // Back where it started, but with the power-up taken and two soldiers more.
    EXPECT_NE(KeyAfter(level, "DU"), start);
    // The 2 soldiers and the power-up's 2 make 4, which beat 3.
    KeyAfter(level, "DUR", Stop::Won);
    KeyAfter(level, "R", Stop::Lost);
}

TEST_F(SimGameTest, AGameWritesNothingWhereTheProcessRuns) {
    // The level file goes to dir, so whatever turned up in cwd would have come from the game.
    testsupport::TempDir cwd;
    const fs::path before = fs::current_path();
    fs::current_path(cwd.path());
    KeyAfter("# # # # #\n# P3 - E1 #\n# # # # #", "R", Stop::Won);
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(cwd.path()));
}

}  // namespace
}  // namespace Quillmarch::solver
