#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The game's font: QUILLMARCH_FONT if set, else the copy next to the executable (in "fonts/"),
// else the system's copy from the font package. None when no copy exists.
std::optional<std::filesystem::path> FindGameFont();

}  // namespace engine
