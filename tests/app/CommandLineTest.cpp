/*
 * Passes whole command lines to the game's binary and judges each run by its exit code and the
 * text it prints. A refused option value must end with 2 and a message naming the option, an
 * unusable data folder with 1, and a good run with 0. The refusals are also checked on disk: a
 * TempDir serves as the data folder, and no save file may appear in it until a run is meant to
 * succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
    // For an unknown flag any non-zero code will do, while the negative time below must give
    // exactly 2.
    const Result unknown = RunQuillmarch("--no-such-flag");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("no-such-flag"), std::string::npos);
    const Result negative = RunQuillmarch("run --headless --max-seconds -3");
    EXPECT_EQ(negative.exitCode, 2);
    EXPECT_NE(negative.output.find("max-seconds"), std::string::npos);
}

// Values that once ended the run at once or overflowed on their way to a frame count.
TEST(CommandLine, TimesThatAreNoFiniteSensibleNumberAreRefused) {
    testsupport::TempDir dir;
    const std::string data = " --data-dir '" + dir.path().string() + "'";
    // Each value fails in its own way: 3e38 still fits a float but is no sensible time, 1e308 fits
    // only a double, 86401 is one second past the limit accepted below, and "2s" starts as a
    // number but does not end as one.
    const std::vector<std::string> bad = {"nan", "inf", "-inf", "1e308", "3e38", "86401", "-1", "2s", "", "0x10", " 5"};
    // 1e-400 lies below the smallest double, so it cannot be told from zero and is refused for the
    // run time just as "0" is.
    const std::pair<std::string, std::vector<std::string>> options[] = {
        {"--max-seconds", {"0", "1e-400"}},  // a run needs some time
        {"--screenshot-at", {}},
    };
    for (const auto& [option, alsoBad] : options) {
        std::vector<std::string> values = bad;
        values.insert(values.end(), alsoBad.begin(), alsoBad.end());
        for (const std::string& value : values) {
            // The single quotes keep the empty value and the leading space of " 5" as one
            // argument; without them the shell would drop both.
            const std::string args = "run --headless" + data + " --screenshot '" + (dir / "x.png").string() + "' " +
                                     option + " '" + value + "'";
            const Result r = RunQuillmarch(args);
            EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
            EXPECT_NE(r.output.find(option), std::string::npos) << args << "\n" << r.output;
        }
    }
    // This has to come before the run below, which is allowed to write a save into the same
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "player.data"));
    // The largest time allowed is taken as it is: the level is decided long before.
    const Result longest = RunQuillmarch("run --headless" + data + " --level 1 --swipes R --max-seconds 86400");
    EXPECT_EQ(longest.exitCode, 0) << longest.output;
    EXPECT_NE(longest.output.find("level 1 won"), std::string::npos) << longest.output;
}

// Whole numbers are written in decimal and fit their option; what CLI11 alone would take as
// something else (hexadecimal, nothing, a wrapped negative) is refused before the run starts.
TEST(CommandLine, WholeNumbersAndSizesOutOfTheirRangeOrNotInDecimalAreRefused) {
    testsupport::TempDir dir;
    const std::string data = " --data-dir '" + dir.path().string() + "'";
    // The long seed exceeds the largest 64-bit number, 1e2 is a whole number but not written in
    // plain digits, and 9, 1001 and 4097 lie just outside their ranges.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"--seed", {"99999999999999999999", "", "-1", "0x10", "1.5", "+3"}},
        {"--level", {"", "0x1", "99999999999", "1e2", " 2"}},
        {"--fps", {"0x3c", "", "0", "1", "9", "1001"}},
        {"--size", {"8192x8192", "4097x100", "100x4097", "+540x960", "540x", "x960", "0x0", "540 x960"}},
    };
    for (const auto& [option, values] : cases) {
        for (const std::string& value : values) {
            const std::string args =
                std::string("run --headless") + data + " --max-seconds 0.1 " + option + " '" + value + "'";
            const Result r = RunQuillmarch(args);
            EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
            EXPECT_NE(r.output.find(option), std::string::npos) << args << "\n" << r.output;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "player.data"));
    const Result largest = RunQuillmarch("run --headless" + data +
                                         " --max-seconds 0.1 --seed 18446744073709551615 --size 4096x2160 --fps 1000");
    // 18446744073709551615 is 2^64 - 1, so this run shows that the top seed, a width of 4096 and
    // 1000 frames per second are themselves allowed.
    EXPECT_EQ(largest.exitCode, 0) << largest.output;
}

TEST(CommandLine, ADataFolderThatCannotHoldTheGamesFilesIsASetUpFault) {
    testsupport::TempDir dir;
    { std::ofstream(dir / "file") << "x"; }
    // The first path is a file where a folder is needed; the second cannot be created because its
    // parent is a file.
    for (const auto& bad : {dir / "file", dir / "file" / "below"}) {
        const Result r = RunQuillmarch("run --headless --max-seconds 1 --data-dir '" + bad.string() + "'");
        EXPECT_EQ(r.exitCode, 1) << bad;
        EXPECT_NE(r.output.find(bad.string()), std::string::npos) << r.output;
    }
    // The window game checks its folder too, before it opens anything.
    const Result window = RunQuillmarch("run --max-seconds 1 --data-dir '" + (dir / "file").string() + "'");
    EXPECT_EQ(window.exitCode, 1) << window.output;
    // The refused runs must not have emptied or replaced the file that was in the way.
    std::ifstream in(dir / "file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

TEST(CommandLine, HeadlessRunWithAFreshDataFolderWritesTheSaveFile) {
    testsupport::TempDir dir;
    const Result run =
        RunQuillmarch("run --headless --max-seconds 1 --seed 3 --data-dir '" + dir.path().string() + "'");
    // No swipes are given, so the save has to appear without a win to store.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "player.data"));
}

}  // namespace
