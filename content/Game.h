#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tilemap/TilemapData.h"

namespace engine {
class Engine;
}

namespace Quillmarch::content {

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
    // A level record held in memory, played as `levelFile` would be; each game takes its own copy.
    std::optional<TilemapData> levelRecord;
};

// Registers the game's layers, templates and scenes with the engine. Answers false with the
// reason in `problem` when the authored content cannot be used.
bool SetUpGame(engine::Engine& engine, const GameOptions& options, std::string& problem);

}  // namespace Quillmarch::content
