#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "tilemap/TilemapData.h"

namespace Quillmarch::app {

// `levels code`: the share code of a catalogue level or a record file, on one line. Exit 1 for a
// level that cannot be shared (a broken record, an inactive level, a trap).
int PrintLevelCode(const std::filesystem::path& dir, const std::string& target, std::ostream& out, std::ostream& err);
// `levels decode`: the level of a code drawn as `show` draws it, or its record written to
// `output`. Exit 1, with the player's message, for a code that cannot be opened.
int DecodeLevel(const std::string& code, const std::optional<std::string>& output, std::ostream& out,
                std::ostream& err);

// `run --level-code`: the code's level, read and checked, in `level`; otherwise the player's
// message, written to `err` as well.
std::string OpenLevelCode(const std::string& code, std::optional<TilemapData>& level, std::ostream& err);

}  // namespace Quillmarch::app
