/*
 * Turns a command's target into the levels a tool works on: a whole number picks a level by its
 * catalogue id, other text is read as a record file, and all takes the active levels in catalogue
 * order. The catalogue is loaded before either path, so a broken one stops a record file as well.
 */
#include "app/LevelTargets.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {

namespace fs = std::filesystem;

namespace {

std::optional<int> ParseID(const std::string& text) {
    int id = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text has to be the number: "12" is an id, while "12.json", an empty string and a
    // number too large for int count as file names.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return id;
}

}  // namespace

int FindLevels(const fs::path& dir, const std::string& target, bool all, const std::string& tool,
               std::vector<LevelTarget>& found, std::ostream& err) {
    const bool byFile = !all && !ParseID(target);
    const LoadedCatalogue loaded = LoadCatalogue(dir);
    if (!loaded.database) {
        err << tool << ": fix the catalogue first: " << loaded.problems.front() << "\n";
        return 1;
    }
    if (byFile) {
        std::string problem;
        auto level = ReadLevelFile(target, problem);
        if (!level) {
            err << tool << ": " << problem << "\n";
            // A file that exists but gives no level answers 1, a target that names nothing answers
            // 2.
            return fs::exists(target) ? 1 : 2;
        }
        found.push_back({{dir, fs::path(target), std::nullopt, nullptr}, std::move(level), target});
        return 0;
    }
    const std::optional<int> only = all ? std::nullopt : ParseID(target);
    const auto& levels = loaded.database->levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto level = std::dynamic_pointer_cast<TilemapData>(levels[i]);
        // An id also finds an inactive level; only all skips those.
        if (!level || (only && level->id != *only) || (!only && !level->isActive)) continue;
        found.push_back({{dir, std::nullopt, level->id, nullptr}, level, dir / loaded.file.levels[i]});
        if (only) break;
    }
    if (found.empty()) {
        err << tool << ": " << (only ? "no level with id " + target : "no active level") << " in "
            << (dir / CATALOGUE_FILE_NAME).string() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace Quillmarch::app
