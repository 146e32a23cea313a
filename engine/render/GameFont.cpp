/*
 * Tries the candidate font paths in order and returns the first that is a regular file; the
 * error_code overloads turn a failed lookup into a miss, not an exception.
 */
#include "engine/render/GameFont.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FindGameFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("QUILLMARCH_FONT"); env && *env) {
        // A variable that names no such file doesn't end the search; the copies below are still
        // tried.
        if (fs::is_regular_file(env, ec)) return fs::path(env);
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The tests live one folder below the game.
        for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
            const fs::path candidate = dir / "fonts" / "CherryBomb-Regular.otf";
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    const fs::path system = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf";
    if (fs::is_regular_file(system, ec)) return system;
    return std::nullopt;
}

}  // namespace engine
