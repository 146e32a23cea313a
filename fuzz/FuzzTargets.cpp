/*
 * Feeds a run of arbitrary bytes to one reader of outside data, chosen by name. The table pairs
 * each name with a function of one common shape; the caller looks a function up once and then runs
 * it on input after input with the same scratch folder. Readers of memory get a view of the bytes,
 * and readers of files get the path of a file just filled with them. What a reader answers is
 * mostly dropped, but level codes and level records that were accepted are also encoded, decoded
 * again and compared, and a difference aborts the process.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "armies/SoldierSettings.h"
#include "core/VendixApp.h"
#include "core/save/LevelRecordsFile.h"
#include "core/save/PlayerDataFile.h"
#include "engine/Context.h"
#include "engine/input/InputActionAsset.h"
#include "engine/scene/Layers.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "player/MovementSettings.h"
#include "solver/SharedLevel.h"
#include "tilemap/GroundColorsSettings.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::fuzz {

namespace {

namespace fs = std::filesystem;

// The view borrows the input without copying it, so it is valid only while the input is. No zero
// follows the last byte, so a reader has to go by the length.
std::string_view Text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Truncating drops the previous input, so a shorter one leaves no old tail behind. The stream is a
// temporary that closes at the end of its statement, so the bytes are flushed before a reader
// opens the returned path.
fs::path WriteFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void SaveReader(std::span<const std::uint8_t> bytes, const fs::path&) {
    std::string error;
    (void)PlayerDataFile::Decode(bytes, error);
}

void LevelRecord(std::span<const std::uint8_t> bytes, const fs::path&) {
    std::vector<std::string> problems;
    (void)ReadLevelText(Text(bytes), problems);
}

// Two sound records beside the catalogue, for its entries to name.
void WriteRecords(const fs::path& dir) {
    for (std::int32_t id = 1; id <= 2; ++id) {
        const fs::path file = dir / LevelsDatabase::GetAssetFileName(id);
        // The scratch folder outlives a single input, so the records are written for the first one
        // and found again by those that follow.
        if (fs::exists(file)) continue;
        TilemapData level;
        level.EnsureInitialized();
        level.id = id;
        level.UpdateTile(1, 1, {TileType::Tile, 0}, {TileObjectType::Player, 3});
        // The enemy's value is the id, so the two records differ in their content as well as in
        // their number.
        level.UpdateTile(2, 1, {TileType::Tile, 0}, {TileObjectType::Enemy, id});
        std::string error;
        WriteLevelFile(file, level, error);
    }
}

void Catalogue(std::span<const std::uint8_t> bytes, const fs::path& scratch) {
    const fs::path dir = scratch / "catalogue";
    // An output stream does not create folders, so this one has to exist before the records and
    // the catalogue are written into it.
    fs::create_directories(dir);
    WriteRecords(dir);
    WriteFile(dir / CATALOGUE_FILE_NAME, bytes);
    (void)LoadCatalogue(dir);
}

void GridNotation(std::span<const std::uint8_t> bytes, const fs::path&) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    // The problem check runs only on a grid the reader accepted; a refused one may be half filled.
    if (ReadLevelGrid(Text(bytes), level, problem)) (void)CheckLevelProblems(level);
}

void InputDefinition(std::span<const std::uint8_t> bytes, const fs::path&) {
    engine::Context context;
    try {
        (void)engine::InputActionAsset::FromJson(context.input, Text(bytes), "fuzz.json");
    } catch (const engine::InputDefinitionError&) {}
}

void SoldierSettingsFile(std::span<const std::uint8_t> bytes, const fs::path& scratch) {
    std::string problem;
    (void)LoadSoldierSettings(WriteFile(scratch / "SoldierSettings.json", bytes), problem);
}

void MovementSettingsFile(std::span<const std::uint8_t> bytes, const fs::path& scratch) {
    const engine::Layers layers;
    std::string problem;
    (void)LoadMovementSettings(WriteFile(scratch / "MovementSettings.json", bytes), layers, problem);
}

void GroundColorsFile(std::span<const std::uint8_t> bytes, const fs::path& scratch) {
    std::string problem;
    (void)GroundColorsSettings::Load(WriteFile(scratch / "GroundColorsSettings.json", bytes), problem);
}

void AppKeyFile(std::span<const std::uint8_t> bytes, const fs::path& scratch) {
    std::string key;
    std::string problem;
    (void)VendixApp::ReadApplicationKey(WriteFile(scratch / "VendixSettings.json", bytes), key, problem);
}

void PrefsFile(std::span<const std::uint8_t> bytes, const fs::path& scratch) {
    // The preferences keep to a pointer to this log, so it is declared first and destroyed after
    // them.
    engine::Log log;
    log.setEcho(false);
    const engine::Prefs prefs(WriteFile(scratch / "prefs.json", bytes), &log);
    (void)prefs.GetInt("ScreenShToLast", 0);
}

// The level records beside the save; what it accepts must read back the same once written.
void LevelRecordsReader(std::span<const std::uint8_t> bytes, const fs::path&) {
    std::string error;
    const std::vector<std::uint8_t> given(bytes.begin(), bytes.end());
    const auto records = LevelRecordsFile::Decode(given, error);
    if (!records) return;
    // Both sides are optionals, so a second decoding that fails counts as a difference just as
    // changed records do.
    if (LevelRecordsFile::Decode(LevelRecordsFile::Encode(*records), error) != records) std::abort();
}

// A level link from a stranger, read and checked as the game does before playing it; what it
// accepts must come back as the same code.
void LevelCode(std::span<const std::uint8_t> bytes, const fs::path&) {
    const LevelCodeReading reading = solver::ReadSharedLevel(Text(bytes));
    if (!reading.level) return;
    std::string problem;
    const auto again = EncodeLevelCode(*reading.level, problem);
    // A failed encoding gives an empty reading, so the one test below covers a level that cannot
    // be encoded, a code that cannot be read back and a level that came back changed. The levels
    // are compared by their JSON text, not by their codes.
    const LevelCodeReading back = again ? DecodeLevelCode(*again) : LevelCodeReading{};
    if (!back.level || LevelToJson(*back.level) != LevelToJson(*reading.level)) std::abort();
}

constexpr NamedTarget kTargets[] = {
    {"save_reader", SaveReader},
    {"level_record", LevelRecord},
    {"catalogue", Catalogue},
    {"grid_notation", GridNotation},
    {"input_definition", InputDefinition},
    {"soldier_settings", SoldierSettingsFile},
    {"movement_settings", MovementSettingsFile},
    {"ground_colors", GroundColorsFile},
    {"app_key", AppKeyFile},
    {"prefs", PrefsFile},
    {"level_code", LevelCode},
    {"level_records", LevelRecordsReader},
};

}  // namespace

std::span<const NamedTarget> Targets() { return kTargets; }

// The whole name has to match, case included, so renaming a table entry also means changing the
// name a fuzz binary is built with.
Target FindTarget(std::string_view name) {
    for (const NamedTarget& target : kTargets) {
        if (target.name == name) return target.run;
    }
    return nullptr;
}

}  // namespace Quillmarch::fuzz
