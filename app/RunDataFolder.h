#pragma once

#include <filesystem>
#include <string>

namespace Quillmarch::app {

// Makes `dir` if it is missing and checks that the game can keep its files there. False with
// the reason, starting with the folder's name, when it is a file, cannot be made or written.
bool PrepareDataFolder(const std::filesystem::path& dir, std::string& problem);

// A scratch folder holding copies of the player's save and preferences, so that a run starts
// from the player's progress without ever writing the player's own folder. Removed, with all
// the run wrote there, when the copy goes.
class PlayerDataCopy {
public:
    PlayerDataCopy() = default;
    ~PlayerDataCopy();
    PlayerDataCopy(const PlayerDataCopy&) = delete;
    PlayerDataCopy& operator=(const PlayerDataCopy&) = delete;

    // Copies what there is of the player's files in `playerDir`, which is only read. False with
    // the reason when the scratch folder cannot be made or a file there cannot be copied.
    bool Make(const std::filesystem::path& playerDir, std::string& problem);
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Quillmarch::app
