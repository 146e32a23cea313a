#include "engine/Context.h"

namespace engine {

Context::Context(StoragePaths paths) : storage(std::move(paths)) {
    const std::filesystem::path dir = storage.persistentDataPath();
    prefs = Prefs(dir / "prefs.json", &log);
    vendix.SetReportFile(dir / VendixService::kReportFileName);
}

}  // namespace engine
