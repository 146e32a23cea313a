#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "sim/HeadlessGame.h"

#include "tilemap/LevelFiles.h"
#include "tilemap/LevelNotation.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::bench {

// A 10 × 10 field with every kind of tile and eight armies sharing `soldiers` soldiers.
inline std::string FieldWith(int soldiers) {
    const int each = std::max(soldiers / 8, 1);
    const std::string p = "P" + std::to_string(each);
    const std::string e = "E" + std::to_string(each);
    return "# # # # # # # # # #\n"
           "# " +
           p + " - - - - - - " + e +
           " #\n"
           "# - M2 - * - - ^ - #\n"
           "# " +
           p + " - - - S1 - - " + e +
           " #\n"
           "# - > - - - - - < #\n"
           "# " +
           p + " - - - S1 - - " + e +
           " #\n"
           "# - A5 - v - * - - #\n"
           "# " +
           p + " - - - - - - " + e +
           " #\n"
           "# - - - - - - - - #\n"
           "# # # # # # # # # #\n";
}

// `battles` rows, each an army of `perSide` soldiers on the left facing an enemy army of as many
// on the right, walled apart.
inline std::string Battles(int battles, int perSide) {
    const std::string wall = "# # # # # # # # # #\n";
    std::string grid = wall;
    for (int i = 0; i < battles; ++i) {
        grid += "# P" + std::to_string(perSide) + " - - - - - E" + std::to_string(perSide) + " - #\n" + wall;
    }
    return grid;
}

// Writes the level drawn in `grid` as a record file; answers the problem, or nothing.
inline std::string WriteLevel(const std::filesystem::path& file, const std::string& grid) {
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    if (!ReadLevelGrid(grid, level, problem)) return problem;
    level.id = 1;
    if (!WriteLevelFile(file, level, problem)) return problem;
    return {};
}

// A quiet headless game of the level drawn as `grid`, its files kept in `dir`, started and ready
// to play; null with the reason in `problem`.
inline std::unique_ptr<sim::HeadlessGame> StartGame(const std::filesystem::path& dir, const std::string& grid,
                                                    std::string& problem) {
    problem = WriteLevel(dir / "level.json", grid);
    if (!problem.empty()) return nullptr;
    sim::HeadlessGame::Settings settings;
    settings.dataDir = (dir / "data").string();
    settings.game.levelFile = dir / "level.json";
    settings.quiet = true;
    return sim::HeadlessGame::Start(settings, problem);
}

// A game started as StartGame does, in a folder of the temporary directory named `name`, which
// goes with it; `game` is null with the reason in `problem` when it cannot start.
struct FolderGame {
    FolderGame(const std::string& name, const std::string& grid) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(dir);
        game = StartGame(dir, grid, problem);
    }
    ~FolderGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    FolderGame(const FolderGame&) = delete;
    FolderGame& operator=(const FolderGame&) = delete;

    std::filesystem::path dir;
    std::string problem;
    std::unique_ptr<sim::HeadlessGame> game;
};

}  // namespace Quillmarch::bench
