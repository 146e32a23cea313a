/*
 * Checks that saved level records survive encoding and decoding, and that bad input is refused
 * with a message saying where it went wrong. Decode yields an empty result on failure and fills
 * the error string, which the tests then search.
 */
#include "core/save/LevelRecordsFile.h"

#include <gtest/gtest.h>

namespace Quillmarch {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(LevelRecordsFile, ReadsBackWhatItWritesAndLeavesUnknownFieldsAlone) {
    // Fields run bestMoves, stars, wins, a fourth count, then the firstWin date. Level 5 has 3
    // stars, the highest value accepted, and level 41 has an empty date, which must also survive.
    const LevelRecordMap records{{5, {2, 3, 4, 1, "2027-01-02"}}, {41, {0, 0, 0, 3, ""}}};
    std::string error;
    EXPECT_EQ(LevelRecordsFile::Decode(LevelRecordsFile::Encode(records), error), records) << error;

    // Fields missing from the text come back as zero or empty, as the last two do here.
    const auto later = LevelRecordsFile::Decode(
        Bytes(R"({"version": 9, "levels": {"7": {"wins": 1, "bestMoves": 3, "stars": 2, "shared": true}}})"), error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->at(7), (LevelRecord{3, 2, 1, 0, ""}));
}

TEST(LevelRecordsFile, RefusesADamagedFileNamingTheField) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {R"({"levels": {"5": {"wins": 1})", "not JSON"},
        {"[1, 2]", "the top level is not an object"},
        {R"({"levels": []})", "levels: not an object"},
        {R"({"levels": {"five": {}}})", "levels.five: the key is not a level id"},
        {R"({"levels": {"0": {}}})", "levels.0: the key is not a level id"},
        {R"({"levels": {"5": 3}})", "levels.5: not an object"},
        {R"({"levels": {"5": {"stars": 4}}})", "levels.5.stars: 4 is not a whole number from 0 to 3"},
        {R"({"levels": {"5": {"wins": -1}}})", "levels.5.wins: -1 is not a whole number"},
        {R"({"levels": {"5": {"undos": 1.5}}})", "levels.5.undos: 1.5 is not a whole number"},
        {R"({"levels": {"5": {"bestMoves": 99999999999}}})", "levels.5.bestMoves: 99999999999 is not"},
        {R"({"levels": {"5": {"firstWin": "yesterday"}}})", "levels.5.firstWin: \"yesterday\" is not a date"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelRecordsFile::Decode(Bytes(c.text), error)) << c.text;
        // A substring match lets a case give just the start of its message, as the bestMoves one
        // does.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace Quillmarch
