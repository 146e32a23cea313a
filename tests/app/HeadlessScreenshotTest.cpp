/*
 * Runs the game without a window and asks it for a picture. One test checks the size of the saved
 * PNG; the others check that a bad folder, time or file makes the run fail with a message naming
 * the cause.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/PngSize.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

// The single quotes keep a path with spaces in one piece; the path itself must hold no single
// quote.
std::string RunArgs(const testsupport::TempDir& dir, const std::string& rest) {
    return "run --headless --data-dir '" + (dir / "data").string() + "' " + rest;
}

}  // namespace

TEST(HeadlessScreenshot, APictureOfTheRunIsSavedAtTheScreensSize) {
    testsupport::TempDir dir;
    const auto shot = dir / "level.png";
    const auto result = testsupport::RunQuillmarch(
        RunArgs(dir, "--max-seconds 2 --screenshot-at 1 --screenshot '" + shot.string() + "'"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(testsupport::PngSize(shot), (std::pair{540, 960})) << result.output;
}

// The missing save shows that the run was refused before play, and the folder must not be created
// on the way.
TEST(HeadlessScreenshot, AMissingFolderIsRefusedBeforePlayAndNotMade) {
    testsupport::TempDir dir;
    const auto shot = dir / "pictures" / "level.png";
    const auto result =
        testsupport::RunQuillmarch(RunArgs(dir, "--max-seconds 1 --screenshot '" + shot.string() + "'"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("the folder " + (dir / "pictures").string() + " does not exist"), std::string::npos)
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "pictures"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "player.data"));
}

// Each time is valid alone; only together are they wrong, as a run of 2 seconds never reaches
// second 5.
TEST(HeadlessScreenshot, ATimeAfterTheEndOfTheRunIsRefused) {
    testsupport::TempDir dir;
    const auto shot = dir / "late.png";
    const auto late = testsupport::RunQuillmarch(
        RunArgs(dir, "--max-seconds 2 --screenshot-at 5 --screenshot '" + shot.string() + "'"));
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_NE(late.output.find("--screenshot-at"), std::string::npos) << late.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
    // A time without a file to save to is a mistake too.
    const auto alone = testsupport::RunQuillmarch(RunArgs(dir, "--screenshot-at 1"));
    EXPECT_NE(alone.exitCode, 0);
    EXPECT_NE(alone.output.find("--screenshot"), std::string::npos) << alone.output;
}

TEST(HeadlessScreenshot, AFileThatCannotBeWrittenFailsTheRunNamingIt) {
    testsupport::TempDir dir;
    { std::ofstream(dir / "blocked") << "x"; }
    // `blocked` exists but is a plain file, so nothing can be created below it.
    const auto shot = dir / "blocked" / "level.png";
    const auto result =
        testsupport::RunQuillmarch(RunArgs(dir, "--max-seconds 1 --screenshot '" + shot.string() + "'"));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(shot.string()), std::string::npos) << result.output;
}
