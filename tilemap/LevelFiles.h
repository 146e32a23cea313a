#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tilemap/LevelCheck.h"
#include "tilemap/LevelsDatabase.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch {

// Level records are stored one JSON file per record, holding the record's fields by name;
// a catalogue folder holds catalogue.json, which lists them. Every problem reads
// "<file>: <field>: <what is wrong>".
inline constexpr const char* CATALOGUE_FILE_NAME = "catalogue.json";

// catalogue.json as written: the record files in catalogue order and the catalogue's numbers.
struct CatalogueFile {
    std::vector<std::string> levels;
    std::int32_t highestID = 0;
    std::int32_t minRestartLevel = 5;
    std::int32_t maxRestartLevel = 8;
    std::optional<std::string> testModeLevel;
};

struct LoadedCatalogue {
    CatalogueFile file;
    // Null when there is any problem.
    std::shared_ptr<LevelsDatabase> database;
    // Every problem found, catalogue fields first, then the records in catalogue order.
    std::vector<std::string> problems;
};

enum class CatalogueReading {
    // Every record at load, each problem found then.
    Whole,
    // catalogue.json and the names of its records at load, each record when the game first
    // needs it (LevelsDatabase::ReadOnDemand), its problems then.
    OnDemand,
};

// Reads and checks catalogue.json in `dir` and the records it names.
LoadedCatalogue LoadCatalogue(const std::filesystem::path& dir, CatalogueReading reading = CatalogueReading::Whole);

// Reads and checks one record file. Null with the first problem in `problem`.
std::shared_ptr<TilemapData> ReadLevelFile(const std::filesystem::path& file, std::string& problem);
// The same with every problem found: a field of the wrong type stops the reading, the record's
// rules are all checked (see LevelCheck.h).
std::shared_ptr<TilemapData> ReadLevelFile(const std::filesystem::path& file, std::vector<std::string>& problems);
// A record's text already read; the problems then start with the field, not the file.
std::shared_ptr<TilemapData> ReadLevelText(std::string_view text, std::vector<std::string>& problems);

std::string LevelToJson(const TilemapData& level);
std::string CatalogueToJson(const CatalogueFile& catalogue);
// Both replace the file atomically; false with the reason in `error`.
bool WriteLevelFile(const std::filesystem::path& file, const TilemapData& level, std::string& error);
bool WriteCatalogueFile(const std::filesystem::path& dir, const CatalogueFile& catalogue, std::string& error);
// As WriteLevelFile, but never over an existing file: false, "<file>: it already exists".
bool CreateLevelFile(const std::filesystem::path& file, const TilemapData& level, std::string& error);

}  // namespace Quillmarch
