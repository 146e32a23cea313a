#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "presentation/HintSearch.h"
#include "tilemap/TilemapData.h"

namespace engine {
class Engine;
}

namespace Quillmarch::content {

struct GameAssets;

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kGameplayScene = "Gameplay";

// Folder of the shipped content (levels, settings, input actions).
std::filesystem::path ContentDir();

// How the game is set up for one run; everything has the shipped default.
struct GameOptions {
    // Catalogue folder to play instead of the shipped one (a catalogue.json and its records).
    std::optional<std::filesystem::path> levelsDir;
    // A level record file played instead of the catalogue's choice, as the catalogue's test-mode
    // record: every load yields it and a win records its own id.
    std::optional<std::filesystem::path> levelFile;
    // The level catalogue and colours loaded already by LoadGameAssets with these options, so
    // that many games of one level load them once; none: each set-up loads its own.
    std::shared_ptr<const GameAssets> preloaded;
    // A level record held in memory, played as `levelFile` would be; each game takes its own copy.
    std::optional<TilemapData> levelRecord;
    // `levelRecord` came from a level link: a win of it leaves the stored progress as it was.
    bool levelRecordShared = false;
    // Starts the in-game hint's searches; none: the game offers no hint.
    HintSearchFactory hints;
};

// The level catalogue (with the level file as its test-mode record) and the ground colours,
// loaded and checked. Null with the first problem in `problem`.
std::shared_ptr<const GameAssets> LoadGameAssets(const GameOptions& options, std::string& problem);

// Registers the game's layers, templates and scenes with the engine. Answers false with the
// reason in `problem` when the authored content cannot be used.
bool SetUpGame(engine::Engine& engine, const GameOptions& options, std::string& problem);

}  // namespace Quillmarch::content
