#include "engine/Context.h"

#include "engine/services/AtomicFile.h"

namespace engine {

Context::Context(StoragePaths paths) : storage(std::move(paths)) {
    // A folder of no name keeps everything in memory, as the default context does, rather than
    // in whatever folder the process runs in.
    if (storage.inMemory()) return;
    const std::filesystem::path dir = storage.persistentDataPath();
    std::string error;
    _lockResult = _dataFolderLock.Take(dir, false, error);
    // A folder that cannot be locked at all (a file system without locks) is used as before.
    _ownsDataFolder = _lockResult != FolderLock::Result::Busy;
    if (!_ownsDataFolder) {
        log.Warning("Another game is using the data folder " + dir.string() +
                    "; this game plays without saving progress or preferences.");
    }
    RemoveLeftoverTemps(dir / "prefs.json");
    prefs = Prefs(dir / "prefs.json", &log);
    if (!_ownsDataFolder) prefs.StopSaving();
    vendix.SetReportFile(dir / VendixService::kReportFileName);
}

void Context::RemoveLeftoverTemps(const std::filesystem::path& file) const {
    if (!_ownsDataFolder) return;
    const bool locked = _lockResult == FolderLock::Result::Taken;
    engine::RemoveLeftoverTemps(file, locked ? std::chrono::seconds(0) : std::chrono::minutes(1));
}

}  // namespace engine
