/*
 * Picks the data folder from an ordered list of choices and creates it when its path is asked for
 * as text. An empty setting counts as unset and falls through to the next choice.
 */
#include "engine/services/StoragePaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path StoragePaths::Resolve(const std::optional<std::filesystem::path>& explicitDir) {
    if (explicitDir && !explicitDir->empty()) return *explicitDir;
    if (const char* env = std::getenv("QUILLMARCH_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "quillmarch";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "quillmarch";
    }
    return std::filesystem::path(".") / "quillmarch-data";
}

std::string StoragePaths::persistentDataPath() const {
    if (inMemory()) return {};
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    // Stripping stops at one character, so "/" stays "/" instead of becoming the empty string that
    // means in memory.
    std::string s = _dataDir.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace engine
