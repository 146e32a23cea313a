#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tilemap/TilemapData.h"

namespace Quillmarch {

// A level in a link: "1." (the format's version and a dot), then the record packed into bits and
// written in base64url, so that it travels in a URL, a chat message or a QR code unchanged. The
// code keeps what play depends on (every cell's tile and number, what stands on it and its count,
// the moving obstacles, the id and the par); the extents are worked out again from the cells.
inline constexpr int LEVEL_CODE_VERSION = 1;
// Codes come from strangers: anything longer is refused unread. A full 10 x 10 level needs a few
// hundred characters at most.
inline constexpr std::size_t MAX_LEVEL_CODE_LENGTH = 4096;

// What the player reads when a code cannot be opened.
inline constexpr const char* DAMAGED_LEVEL_LINK = "This level link is damaged";
inline constexpr const char* NEWER_LEVEL_LINK = "This level needs a newer Quillmarch";

// The code of a sound, active record (CheckLevel finds nothing); none with the reason in
// `problem` for any other.
std::optional<std::string> EncodeLevelCode(const TilemapData& level, std::string& problem);

// The code of whatever record is given, unchecked: for tests and tools that need a code the game
// would refuse to open. Soldier counts are kept up to 127.
std::string PackLevelCode(const TilemapData& level);

struct LevelCodeReading {
    enum class Fault { None, Damaged, Newer };
    // An active record with its 100 cells and extents; none when `fault` is set.
    std::optional<TilemapData> level;
    Fault fault = Fault::None;
    // Why, for the curious: which part of the code is wrong, or which rule the record breaks.
    std::string detail;

    // DAMAGED_LEVEL_LINK or NEWER_LEVEL_LINK with the detail, or empty when the code was read.
    std::string Message() const;
};

// Reads a code as a stranger may send it: surrounding spaces and line ends are ignored, anything
// else that is not a code this game wrote is Damaged, a code of a later format Newer. A record
// read whole is checked (CheckLevelProblems); one that breaks a rule is Damaged too.
LevelCodeReading DecodeLevelCode(std::string_view code);

}  // namespace Quillmarch
