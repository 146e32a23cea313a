/*
 * Turns levels into short text codes and back, and checks that nothing play depends on is lost and
 * that damaged codes are refused. Level builds a record from grid text and Code encodes it;
 * DecodeLevelCode or the stricter solver::ReadSharedLevel reads it back for ExpectSameLevel to
 * compare. EncodeLevelCode refuses a level that could not be opened again, so the tests use
 * PackLevelCode where they need a code for a bad level.
 */
#include "tilemap/LevelShareCode.h"

#include <gtest/gtest.h>

#include "content/LevelAssets.h"
#include "solver/SharedLevel.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch {
namespace {

// The id is set after the grid has been read, so it is the caller's in any case. A grid that
// cannot be read is reported as a failure, but the record is still returned.
TilemapData Level(const std::string& grid, std::int32_t id = 3) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    EXPECT_TRUE(ReadLevelGrid(grid, level, problem)) << problem;
    level.id = id;
    return level;
}

// A refusal is reported here and gives an empty code, so callers need no check of their own.
std::string Code(const TilemapData& level) {
    std::string problem;
    const auto code = EncodeLevelCode(level, problem);
    EXPECT_TRUE(code) << problem;
    return code.value_or("");
}

// Every cell as play reads it, with the record's other fields.
void ExpectSameLevel(const TilemapData& a, const TilemapData& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.par, b.par);
    EXPECT_EQ(a.obstacles, b.obstacles);
    EXPECT_EQ(std::tie(a.offsetX, a.offsetY, a.realWidth, a.realHeight),
              std::tie(b.offsetX, b.offsetY, b.realWidth, b.realHeight));
    // isActive is not compared; a test that cares about it checks it separately.
    for (std::int32_t x = 0; x < TilemapData::MAX_WIDTH; ++x)
        for (std::int32_t y = 0; y < TilemapData::MAX_HEIGHT; ++y)
            EXPECT_EQ(a.GetTile(x, y, false), b.GetTile(x, y, false));
}

TEST(LevelShareCode, EveryShippedLevelComesBackWholeInAShortLink) {
    const LoadedCatalogue loaded = LoadCatalogue(content::ShippedLevelsDir());
    ASSERT_TRUE(loaded.database) << loaded.problems.front();
    std::size_t longest = 0;
    for (const auto& record : loaded.database->levels) {
        // The cast is unchecked, so it relies on the catalogue's records being TilemapData.
        const auto& level = static_cast<const TilemapData&>(*record);
        SCOPED_TRACE("level " + std::to_string(level.id));
        const std::string code = Code(level);
        longest = std::max(longest, code.size());
        EXPECT_LE(code.size(), 120u) << code;
        // The base64url letters, plus the dot that parts the version from the rest of the code.
        const std::string urlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.";
        EXPECT_EQ(code.find_first_not_of(urlSafe), std::string::npos) << code;
        // Uses the stricter reading, so a shipped level must also pass the solver's checks after
        // its trip through a code.
        const LevelCodeReading reading = solver::ReadSharedLevel(code);
        ASSERT_TRUE(reading.level) << reading.Message();
        ExpectSameLevel(*reading.level, level);
        std::vector<std::string> problems;
        // The decoded level must also satisfy the rules for record files once it is written as
        // JSON.
        EXPECT_TRUE(ReadLevelText(LevelToJson(*reading.level), problems)) << problems.front();
    }
    std::cout << "longest shipped level code: " << longest << " characters\n";
}

TEST(LevelShareCode, KeepsEveryKindOfCellItsNumbersAndObstacles) {
    // 99 is the largest army a record may hold, and the obstacle line adds data that lies outside
    // the cells.
    TilemapData level = Level(
        "# # # # # # # # # #\n"
        "# P99 E7 A12 D * > #\n"
        "# M5 S3 S3 v ^ < . #\n"
        "# - M1E2 *A3 - - - #\n"
        "# # # # # # # # # #\n"
        "obstacle 4,3 6,3",
        9);
    // Set by hand after the grid, so the comparison has a par other than the default to find.
    level.par = 17;
    const LevelCodeReading reading = DecodeLevelCode(Code(level));
    ASSERT_TRUE(reading.level) << reading.Message();
    ExpectSameLevel(*reading.level, level);
    EXPECT_TRUE(reading.level->isActive);
}

TEST(LevelShareCode, NumbersThatPlayTheSameAreWrittenOnce) {
    // A minefield or a track below 1 acts as 1; a cell kind outside the table is built empty.
    TilemapData odd = Level("# P2 - S1 - #\n# # # # # #");
    // Copied before the changes, so the two levels differ only in the cells at (3, 0) and (4, 1).
    TilemapData plain = odd;
    odd.UpdateTile(3, 0, {TileType::Sawblade, 0}, {});
    plain.UpdateTile(3, 0, {TileType::Sawblade, 1}, {});
    TileTypeData mine;
    // Filled in field by field with -4, which plays as 1; the plain level has the 1 written out,
    // and the codes must be equal.
    mine.tileType = TileType::Minefield;
    mine.tileValue = -4;
    odd.UpdateTile(4, 1, mine, {});
    plain.UpdateTile(4, 1, {TileType::Minefield, 1}, {});
    EXPECT_EQ(Code(odd), Code(plain));
}

TEST(LevelShareCode, RefusesToShareWhatCannotBeOpened) {
    std::string problem;
    TilemapData inactive = Level("# P2 - E1 #");
    inactive.isActive = false;
    EXPECT_FALSE(EncodeLevelCode(inactive, problem));
    EXPECT_NE(problem.find("isActive"), std::string::npos) << problem;
    TilemapData broken = Level("# P2 - E1 #");
    // The armies stand in columns 1 and 3, so a width of 2 cannot cover them, and the encoder must
    // name the field.
    broken.realWidth = 2;
    EXPECT_FALSE(EncodeLevelCode(broken, problem));
    EXPECT_NE(problem.find("realWidth"), std::string::npos) << problem;
}

// Codes from strangers: each is refused with the player's message, whatever it holds.
TEST(LevelShareCode, HostileCodesAreDamagedOrNewer) {
    // Starts as "1." followed by the packed level, so the cases can remove or change the version
    // by position.
    const std::string good = Code(Level("# # # # # #\n# P3 - - E1 #\n# # # # # #"));
    ASSERT_TRUE(DecodeLevelCode(good).level);
    ASSERT_TRUE(DecodeLevelCode("  " + good + "\r\n").level) << "spaces around a pasted code";

    TilemapData noArmy = Level("# - - E1 #");
    TilemapData crowd = Level("# P3 - E1 #");
    // 120 soldiers is over the limit of 99, and UpdateTile lets it through, which makes the reader
    // the one that has to refuse it.
    crowd.UpdateTile(3, 0, {TileType::Tile, 0}, {TileObjectType::Enemy, 120});
    const TilemapData loop = Level("# # # #\n# P2 > < #\n# # # #");

    using Fault = LevelCodeReading::Fault;
    // A higher version counts as newer even when the rest cannot be read, as with 9999. Length
    // comes first, though: 5000 letters after "2." are damaged, not newer, because the code is
    // over 4096. The case with "+/" swaps two characters for two, so its length stays right and
    // the letters alone are at fault.
    const struct {
        const char* what;
        std::string code;
        Fault fault;
        const char* detail;
    } cases[] = {
        {"empty", "", Fault::Damaged, "empty"},
        {"blank", " \n ", Fault::Damaged, "empty"},
        {"no version", good.substr(2), Fault::Damaged, "version"},
        {"version zero", "0" + good.substr(1), Fault::Damaged, "version 0"},
        {"newer", "2" + good.substr(1), Fault::Newer, "version 2"},
        {"much newer", "9999.AAAA", Fault::Newer, "version 9999"},
        {"truncated", good.substr(0, good.size() - 3), Fault::Damaged, ""},
        {"only the version", "1.", Fault::Damaged, "ends"},
        {"longer", good + "AAAA", Fault::Damaged, ""},
        {"not base64url", good.substr(0, 5) + "+/" + good.substr(7), Fault::Damaged, "character"},
        {"oversized", "1." + std::string(5000, 'A'), Fault::Damaged, "over the 4096"},
        {"oversized newer", "2." + std::string(5000, 'A'), Fault::Damaged, "over the 4096"},
        {"no player army", PackLevelCode(noArmy), Fault::Damaged, "needs at least one player army"},
        {"too many soldiers", PackLevelCode(crowd), Fault::Damaged, "outside 1..99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelCodeReading reading = DecodeLevelCode(c.code);
        EXPECT_FALSE(reading.level);
        EXPECT_EQ(reading.fault, c.fault);
        EXPECT_NE(reading.detail.find(c.detail), std::string::npos) << reading.detail;
        // The player's message has to begin with the general text for the kind of fault; searching
        // backwards from 0 matches only at the start.
        EXPECT_EQ(reading.Message().rfind(c.fault == Fault::Newer ? NEWER_LEVEL_LINK : DAMAGED_LEVEL_LINK, 0), 0u)
            << reading.Message();
    }

    // A trap is only found by the checks `levels check` adds to the record's own.
    ASSERT_TRUE(DecodeLevelCode(PackLevelCode(loop)).level);
    const LevelCodeReading trapped = solver::ReadSharedLevel(PackLevelCode(loop));
    EXPECT_FALSE(trapped.level);
    EXPECT_NE(trapped.detail.find("relaunch"), std::string::npos) << trapped.detail;
}

TEST(LevelShareCode, AnyOneMistypedCharacterIsCaught) {
    const std::string good = Code(Level("# # # # # #\n# P3 - M2 E1 #\n# >A4 - D - #\n# # # # # #"));
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Starts after the dot, as another version number is a different fault. Each place then takes
    // the 63 other letters in turn; many such changes could still spell a level, so the code
    // itself has to show that it was altered.
    for (std::size_t at = good.find('.') + 1; at < good.size(); ++at) {
        for (const char c : letters) {
            if (c == good[at]) continue;
            std::string typo = good;
            typo[at] = c;
            ASSERT_FALSE(DecodeLevelCode(typo).level) << typo;
        }
    }
}

}  // namespace
}  // namespace Quillmarch
