#include "app/RunDataFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/services/AtomicFile.h"

namespace Quillmarch::app {

namespace {

// What a run reads of the player's folder: the progress and the preferences.
constexpr const char* kPlayerFiles[] = {"player.data", "prefs.json"};
// Far above any save or preferences the game writes.
constexpr std::size_t kMaxCopiedBytes = 1 << 20;

// Earlier games tried a folder with a file of this name, which a kill at the wrong moment left.
constexpr std::string_view kProbePrefix = ".quillmarch-probe-";

// Removes those of the probes that no game can still be trying, a minute after they were made.
void RemoveOldProbes(const std::filesystem::path& dir) {
    const auto cutoff = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(kProbePrefix, 0) != 0) continue;
        std::error_code statError;
        if (!it->is_regular_file(statError) || statError) continue;
        const auto written = std::filesystem::last_write_time(it->path(), statError);
        if (!statError && written <= cutoff) ::unlink(it->path().c_str());
    }
}

}  // namespace

bool PrepareDataFolder(const std::filesystem::path& dir, std::string& problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        problem = dir.string() + " is not a folder";
        return false;
    }
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        problem = dir.string() + " cannot be made: " + (ec ? ec.message() : "it is no folder");
        return false;
    }
    RemoveOldProbes(dir);
    // Asked of the system rather than tried with a file, so that a killed run leaves nothing.
    if (::access(dir.c_str(), W_OK) != 0) {
        problem = dir.string() + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

PlayerDataCopy::~PlayerDataCopy() {
    // Empty when Make was not called or got no scratch folder, so there is nothing to remove.
    if (_path.empty()) return;
    std::error_code ec;
    // The overload with an error code is used because a destructor must not throw.
    std::filesystem::remove_all(_path, ec);
}

// Meant for one call per object, since _path remembers a single folder.
bool PlayerDataCopy::Make(const std::filesystem::path& playerDir, std::string& problem) {
    std::string scratch = (std::filesystem::temp_directory_path() / "quillmarch-run-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        problem = "cannot make a scratch folder for the run under " + std::filesystem::temp_directory_path().string() +
                  ": " + std::strerror(errno);
        return false;
    }
    // Set before the copying starts, so the destructor also removes the folder when a copy fails
    // halfway.
    _path = scratch;
    for (const char* name : kPlayerFiles) {
        const std::filesystem::path from = playerDir / name;
        std::error_code ec;
        // A new player may have neither file yet, which is no error.
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::string error;
        // One that cannot be read is left out: the run starts without it, the player's stays as it is.
        const auto bytes = engine::ReadWholeFile(from, error, kMaxCopiedBytes);
        if (!bytes) continue;
        if (!engine::WriteFileAtomically(_path / name, *bytes, error)) {
            problem = "cannot copy " + from.string() + " for the run: " + error;
            return false;
        }
    }
    return true;
}

}  // namespace Quillmarch::app
