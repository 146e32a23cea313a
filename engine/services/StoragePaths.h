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

    // A scratch folder of this process under the system's temporary directory, so that a
    // context made without a data folder (as tests do) never touches the player's own.
    StoragePaths();
    explicit StoragePaths(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

    // The persistent data folder, without a trailing separator; created on first use.
    std::string persistentDataPath() const;
    const std::filesystem::path& dataDir() const { return _dataDir; }

private:
    std::filesystem::path _dataDir;
};

}  // namespace engine
