#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps what must survive a restart.
class StoragePaths {
public:
    // An explicit folder (from --data-dir) wins over QUILLMARCH_DATA_DIR, which wins over
    // $XDG_DATA_HOME/quillmarch, then ~/.local/share/quillmarch.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitDir);

    // No folder: what the game keeps lives in memory only and ends with the game, so a game made
    // without a data folder (tests, the solver's many games at once) never touches the player's
    // own, nor another game's.
    StoragePaths() = default;
    explicit StoragePaths(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

    bool inMemory() const { return _dataDir.empty(); }
    // The persistent data folder, without a trailing separator; created on first use. Empty in
    // memory.
    std::string persistentDataPath() const;
    const std::filesystem::path& dataDir() const { return _dataDir; }

private:
    std::filesystem::path _dataDir;
};

}  // namespace engine
