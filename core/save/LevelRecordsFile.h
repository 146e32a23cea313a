#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quillmarch {

// How the player has done on one level, kept beside the save: the fewest moves of a win, the
// stars of that best win, the wins and the swipes taken back, and the day of the first win.
struct LevelRecord {
    int bestMoves = 0;  // 0: never won
    int stars = 0;      // 0 to 3
    int wins = 0;
    int undos = 0;
    std::string firstWin;  // YYYY-MM-DD, UTC; empty: never won

    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

// By level id.
using LevelRecordMap = std::map<int, LevelRecord>;

// records.json: {"levels": {"<id>": {"bestMoves": 4, "stars": 3, "wins": 2, "undos": 1,
// "firstWin": "2027-01-02"}}}. Fields this game does not know are left alone by the reader, so
// later versions may add their own.
namespace LevelRecordsFile {

std::vector<std::uint8_t> Encode(const LevelRecordMap& records);
// The records, or none with the place and reason in `error` ("levels.5.stars: 4 is not 0 to 3").
std::optional<LevelRecordMap> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace LevelRecordsFile

}  // namespace Quillmarch
