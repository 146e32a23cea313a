/*
 * Checks what is kept and what is reported when the disk has no room left. Both tests work on a
 * SmallDisk and skip where it cannot be mounted. One runs the whole game against a full disk, the
 * other calls AppendLine in this process until it fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/save/PlayerDataFile.h"
#include "engine/services/AtomicFile.h"
#include "support/RunBinary.h"
#include "support/SmallDisk.h"

namespace Quillmarch {
namespace {

using nlohmann::json;

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(FullDisk, ARunOnAFullDiskSaysWhatWasLostAndReportsWhatTheFilesHold) {
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small filesystem here (needs root)";
    const auto save = disk.path() / "player.data";
    std::string error;
    // The save has to be written before Fill() takes the remaining space; its 3 and 3 are the
    // progress that must survive the run.
    ASSERT_TRUE(engine::WriteFileAtomically(save, PlayerDataFile::Encode(PlayerData(3, 3)), error)) << error;
    disk.Fill();

    testsupport::TempDir elsewhere;
    // The report goes to another folder, as the full disk could not take it.
    const auto reportFile = elsewhere / "report.json";
    const auto run = testsupport::RunQuillmarch("run --headless --level 5 --swipes RD --data-dir '" +
                                                disk.path().string() + "' --report '" + reportFile.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Two events are lost, as analyticsLost shows below, but the output names their file only
    // once.
    EXPECT_EQ(Count(run.output, "analytics.jsonl"), 1u) << run.output;
    EXPECT_NE(run.output.find("Could not save player data to " + save.string()), std::string::npos) << run.output;

    std::ifstream in(reportFile);
    const json report = json::parse(in, nullptr, false);
    EXPECT_EQ(report["outcome"], "won") << report;
    // The progress is what the save still holds; the win of level 5 shows up only as unsaved.
    EXPECT_EQ(report["progress"], json::parse(R"({"lastLevelFinished": 3, "totalLevelsFinished": 3})"));
    EXPECT_EQ(report["unsavedProgress"], json::parse(R"({"lastLevelFinished": 5, "totalLevelsFinished": 5})"));
    EXPECT_EQ(report["analyticsLost"], 2);

    const auto bytes = engine::ReadWholeFile(save, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(PlayerDataFile::Decode(*bytes, error), PlayerData(3, 3)) << error;
}

// Where a line cannot be written whole, none of it stays: the file keeps whole lines only.
TEST(FullDisk, AnAppendedLineIsWholeOrNotThere) {
    testsupport::SmallDisk disk("8k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small filesystem here (needs root)";
    const auto file = disk.path() / "analytics.jsonl";
    std::string error;
    // A line takes 1501 bytes with its newline. In 8192 bytes five lines take 7505, and the sixth
    // finds only 687 left, so space runs out inside a line.
    const std::string line(1500, 'a');
    int written = 0;
    while (engine::AppendLine(file, line, error)) ++written;
    EXPECT_NE(error, "");
    EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(written) * (line.size() + 1));
}

}  // namespace
}  // namespace Quillmarch
