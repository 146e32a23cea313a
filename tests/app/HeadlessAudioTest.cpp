/*
 * Plays short headless runs in this process with an audio file asked for. The first test reads the
 * WAV back byte by byte and holds its length against the game time in the report; the second gives
 * a path that cannot be opened and looks for it in the error text.
 */
#include "app/HeadlessAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/HeadlessRunner.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::app {
namespace {

// Reads a little-endian number, highest byte first: the bytes 44 AC (hex) give AC44, which is
// 44100. The cast to unsigned char keeps bytes from 80 up from filling the higher bits with ones.
// The caller makes sure that the bytes lie inside `b`.
std::uint32_t Word(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(HeadlessAudio, AWonLevelWritesAWavAsLongAsTheRunWithItsSounds) {
    testsupport::TempDir dir;
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    ASSERT_TRUE(ReadLevelGrid("# # # # # #\n# P3 - - E1 #\n# # # # # #", level, problem)) << problem;
    level.id = 7;
    ASSERT_TRUE(WriteLevelFile(dir / "level.json", level, problem)) << problem;

    HeadlessOptions options;
    options.dataDir = (dir / "data").string();
    options.levelFile = (dir / "level.json").string();
    options.swipes = "R";
    // With "-" the report goes to `out`, which is parsed whole below.
    options.report = "-";
    options.audioOut = (dir / "run.wav").string();
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadless(options, out, err), 0) << err.str();
    const auto report = nlohmann::json::parse(out.str());
    ASSERT_EQ(report["outcome"], "won");

    std::ifstream in(dir / "run.wav", std::ios::binary);
    const std::vector<char> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixed offsets below count on a plain 44-byte header, and Word checks no bounds, so a
    // shorter file has to end the test here.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
    EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(Word(wav, 22, 2), 1u);   // mono
    EXPECT_EQ(Word(wav, 34, 2), 16u);  // bits
    const std::uint32_t rate = Word(wav, 24, 4);
    // The header gives the data size in bytes, and a 16-bit mono sample takes two.
    const std::uint32_t samples = Word(wav, 40, 4) / 2;
    EXPECT_EQ(wav.size(), 44u + samples * 2);
    EXPECT_NEAR(static_cast<double>(samples) / rate, report["gameTime"].get<double>(), 1.0 / rate + 1e-6);

    // Loud moments (the swipe, the shots, the fanfare), and silence before the first swipe.
    int loud = 0;
    for (std::uint32_t i = 0; i < samples; ++i) {
        // As a signed 16-bit value FFFF (hex) is -1 and so quiet, not 65535.
        const auto s = static_cast<std::int16_t>(Word(wav, 44 + i * 2, 2));
        loud += std::abs(s) > 3000;
    }
    // Loud samples must add up to more than a fiftieth of a second: over 882 of them at a rate of
    // 44100.
    EXPECT_GT(loud, static_cast<int>(rate) / 50);
    EXPECT_EQ(Word(wav, 44, 2), 0u);
}

TEST(HeadlessAudio, AFileThatCannotBeWrittenIsNamed) {
    testsupport::TempDir dir;
    HeadlessOptions options;
    options.dataDir = (dir / "data").string();
    options.maxSeconds = 0.2f;
    // The folder `missing` is never made, so the audio file is what fails, not the data folder.
    options.audioOut = (dir / "missing" / "run.wav").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(options, out, err), 1);
    EXPECT_NE(err.str().find("--audio-out"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("run.wav"), std::string::npos);
}

}  // namespace
}  // namespace Quillmarch::app
