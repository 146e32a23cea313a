/*
 * Pins the save format from three sides. Encoding is compared with a byte table written out by
 * hand, encoded data is decoded again, and a separate Python script reads files written to a
 * temporary folder. The table also serves as the good file that is cut short at each possible
 * length. Comparing with the table and the script matters because a reader and writer that share a
 * mistake would still agree with each other.
 */
#include "core/save/PlayerDataFile.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace Quillmarch {
namespace {

// (7, 6) as .NET's BinaryFormatter lays it out, field by field.
const std::vector<std::uint8_t> kSevenSix = {
    // serialisation header: record 0, root id 1, header id -1, version 1.0
    0x00,
    0x01,
    0x00,
    0x00,
    0x00,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0x01,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    // library: record 12, id 2, name of 65 bytes
    0x0C,
    0x02,
    0x00,
    0x00,
    0x00,
    0x41,
    'Q',
    'u',
    'i',
    'l',
    'l',
    'm',
    'a',
    'r',
    'c',
    'h',
    ',',
    ' ',
    'V',
    'e',
    'r',
    's',
    'i',
    'o',
    'n',
    '=',
    '0',
    '.',
    '0',
    '.',
    '0',
    '.',
    '0',
    ',',
    ' ',
    'C',
    'u',
    'l',
    't',
    'u',
    'r',
    'e',
    '=',
    'n',
    'e',
    'u',
    't',
    'r',
    'a',
    'l',
    ',',
    ' ',
    'P',
    'u',
    'b',
    'l',
    'i',
    'c',
    'K',
    'e',
    'y',
    'T',
    'o',
    'k',
    'e',
    'n',
    '=',
    'n',
    'u',
    'l',
    'l',
    // class with members and types: record 5, object id 1, class name of 21 bytes
    0x05,
    0x01,
    0x00,
    0x00,
    0x00,
    0x15,
    'Q',
    'u',
    'i',
    'l',
    'l',
    'm',
    'a',
    'r',
    'c',
    'h',
    '.',
    'P',
    'l',
    'a',
    'y',
    'e',
    'r',
    'D',
    'a',
    't',
    'a',
    // two members, named with 18 and 20 bytes
    0x02,
    0x00,
    0x00,
    0x00,
    0x12,
    '_',
    'l',
    'a',
    's',
    't',
    'L',
    'e',
    'v',
    'e',
    'l',
    'F',
    'i',
    'n',
    'i',
    's',
    'h',
    'e',
    'd',
    0x14,
    '_',
    't',
    'o',
    't',
    'a',
    'l',
    'L',
    'e',
    'v',
    'e',
    'l',
    's',
    'F',
    'i',
    'n',
    'i',
    's',
    'h',
    'e',
    'd',
    // both Primitive, both Int32, library id 2
    0x00,
    0x00,
    0x08,
    0x08,
    0x02,
    0x00,
    0x00,
    0x00,
    // values 7 and 6
    0x07,
    0x00,
    0x00,
    0x00,
    0x06,
    0x00,
    0x00,
    0x00,
    // message end
    0x0B,
};

TEST(PlayerDataFile, WritesTheBinaryFormatterLayoutByteForByte) {
    // Written files must keep this exact layout, so a change to member order, names or the library
    // text shows up here even if our own reader accepts it.
    EXPECT_EQ(PlayerDataFile::Encode(PlayerData(7, 6)), kSevenSix);
}

TEST(PlayerDataFile, ReadsBackWhatItWrites) {
    // The extremes use all 32 bits and the sign. 0x1234 is stored as 34 12 00 00, so swapped bytes
    // would show, and 0x7F80 has a low byte of 0x80, which would turn negative if bytes were
    // widened as signed.
    for (const PlayerData& data : {PlayerData(0, 0), PlayerData(7, 6), PlayerData(-1, -1), PlayerData(INT_MAX, INT_MIN),
                                   PlayerData(0x1234, 0x7F80)}) {
        std::string error;
        const auto read = PlayerDataFile::Decode(PlayerDataFile::Encode(data), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, data);
    }
}

TEST(PlayerDataFile, RejectsEveryTruncationOfAGoodFile) {
    // Runs from no bytes at all to 175 of the 176. The longest cut loses only the end marker 0x0B:
    // both values are present, and the file must still be refused.
    for (std::size_t size = 0; size < kSevenSix.size(); ++size) {
        std::string error;
        EXPECT_FALSE(PlayerDataFile::Decode(std::span(kSevenSix).first(size), error)) << "kept " << size << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

// Returns what the command prints, with error output merged in, so a Python traceback appears in
// the failed comparison.
std::string RunPython(const std::string& arguments) {
    const std::string command = "python3 " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    // The text stands in for the output and matches no expected line, so the test fails and shows
    // why.
    if (!pipe) return "popen failed";
    std::string output;
    // Lines longer than 511 characters arrive in pieces and are joined again by the appending.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    ::pclose(pipe);
    return output;
}

// The decoder beside this test knows only the published record layouts, not our code.
TEST(PlayerDataFile, AnIndependentDecoderReadsOurFiles) {
    // Python is optional on a test machine: a nonzero status from this trial run skips the test
    // instead of failing it.
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
    // Found through the path of this source file as compiled, so the source folder must still be
    // there when the test runs.
    const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path() / "nrbf_decode.py";
    testsupport::TempDir dir;
    std::string arguments = script.string();
    std::string expected;
    int n = 0;
    for (const PlayerData& data : {PlayerData(7, 6), PlayerData(-1, 0), PlayerData(INT_MIN, INT_MAX)}) {
        const std::filesystem::path file = dir / ("save" + std::to_string(n++));
        const auto bytes = PlayerDataFile::Encode(data);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before Python opens it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        arguments += " " + file.string();
        // One run decodes all the files, so the expected lines must be added in the same order as
        // the arguments.
        expected +=
            "Quillmarch.PlayerData|Quillmarch, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null|"
            "_lastLevelFinished=" +
            std::to_string(data.LastLevelFinished()) +
            ",_totalLevelsFinished=" + std::to_string(data.TotalLevelsFinished()) + "\n";
    }
    EXPECT_EQ(RunPython(arguments), expected);
}

}  // namespace
}  // namespace Quillmarch
