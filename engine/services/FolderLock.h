#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a folder, for one holder at a time: another game, in this process or
// another, asking for the same folder is told it is taken. The system lets go of it when the
// holder goes, however its process ends, so a killed game never leaves a folder locked.
class FolderLock {
public:
    enum class Result { Taken, Busy, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks `dir`, which must exist. With `wait`, waits while another holder has it; without,
    // answers Busy at once. Failed, with the reason in `error`, when the folder cannot be opened
    // or locked at all.
    Result Take(const std::filesystem::path& dir, bool wait, std::string& error);
    bool held() const { return _fd >= 0; }
    void Release();

private:
    int _fd = -1;
};

}  // namespace engine
