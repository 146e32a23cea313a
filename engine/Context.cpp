#include "engine/Context.h"

namespace engine {

Context::Context(StoragePaths paths) : storage(std::move(paths)) {
    // A folder of no name keeps everything in memory, as the default context does, rather than
    // in whatever folder the process runs in.
    if (storage.inMemory()) return;
    const std::filesystem::path dir = storage.persistentDataPath();
    prefs = Prefs(dir / "prefs.json", &log);
    vendix.SetReportFile(dir / VendixService::kReportFileName);
}

}  // namespace engine
