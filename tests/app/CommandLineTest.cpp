#include <gtest/gtest.h>

#include <string>

#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunQuillmarch;
using Result = testsupport::RunResult;

TEST(CommandLine, VersionAndHelp) {
    const Result version = RunQuillmarch("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("quillmarch"), std::string::npos);
    const Result help = RunQuillmarch("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("run"), std::string::npos);
}

TEST(CommandLine, BadArgumentsFailWithAMessage) {
    const Result unknown = RunQuillmarch("--no-such-flag");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("no-such-flag"), std::string::npos);
    const Result negative = RunQuillmarch("run --headless --max-seconds -3");
    EXPECT_NE(negative.exitCode, 0);
    EXPECT_NE(negative.output.find("max-seconds"), std::string::npos);
}

TEST(CommandLine, HeadlessRunWithAFreshDataFolderWritesTheSaveFile) {
    testsupport::TempDir dir;
    const Result run =
        RunQuillmarch("run --headless --max-seconds 1 --seed 3 --data-dir '" + dir.path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "player.data"));
}

}  // namespace
