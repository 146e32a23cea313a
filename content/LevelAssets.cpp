/*
 * Loads the levels from the given folder, but the ground colours from the shipped settings,
 * whichever catalogue is played.
 */
#include "content/LevelAssets.h"

#include "content/Game.h"
#include "tilemap/GroundColorsSettings.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::content {

std::filesystem::path ShippedLevelsDir() { return ContentDir() / "levels"; }

bool LoadLevelAssets(const std::filesystem::path& levelsDir, GameAssets& assets, std::string& problem) {
    LoadedCatalogue catalogue = LoadCatalogue(levelsDir, CatalogueReading::OnDemand);
    if (!catalogue.database) {
        problem = catalogue.problems.front();
        return false;
    }
    auto colors = GroundColorsSettings::Load(ContentDir() / "settings" / "GroundColorsSettings.json", problem);
    if (!colors) return false;
    // Assigned only once both loads have succeeded, so a failure leaves the caller's assets as
    // they were.
    assets.levelsDatabase = std::move(catalogue.database);
    assets.groundColors = std::move(colors);
    return true;
}

}  // namespace Quillmarch::content
