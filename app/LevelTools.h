#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelDaily.h"
#include "app/LevelGenerate.h"
#include "app/LevelHint.h"
#include "app/LevelSolve.h"
#include "tilemap/TilemapData.h"

namespace CLI {
class App;
}

namespace Quillmarch::app {

struct LevelToolOptions {
    // Catalogue folder to work on instead of the shipped one.
    std::optional<std::string> levelsDir;
    // `show`, `code`: a level id or a record file; `import`: the text grid file; `decode`: the code.
    std::string target;
    // `decode`: the record file to write instead of showing the level.
    std::optional<std::string> output;
    SolveCommand solve;
    HintCommand hint;
    GenerateCommand generate;
    DailyCommand daily;
    // `check`: also solve every active level and report the ones that cannot be won, or only
    // with some seeds.
    bool checkSolve = false;
};

// Adds `levels` with its subcommands check, show, import, new, solve, hint, generate, code and
// decode; answers the `levels` command.
CLI::App* AddLevelsCommand(CLI::App& cli, LevelToolOptions& options);
// Runs the subcommand that was parsed; answers the exit code.
int RunLevelsCommand(const CLI::App& levelsCommand, const LevelToolOptions& options, std::ostream& out,
                     std::ostream& err);

// The subcommands themselves, on a catalogue folder.
int CheckLevels(const std::filesystem::path& dir, std::ostream& out, bool solve = false);
// A level id of the catalogue in `dir`, or a record file, loaded and checked; null once the
// problem is written to `err`. `fileName` names its record file.
std::shared_ptr<const TilemapData> LoadLevelTarget(const std::filesystem::path& dir, const std::string& target,
                                                   std::string& fileName, std::ostream& err);
// The level as `show` draws it: a heading, the grid and the notation's legend.
void PrintLevel(const TilemapData& level, const std::string& fileName, std::ostream& out);
int ShowLevel(const std::filesystem::path& dir, const std::string& target, std::ostream& out, std::ostream& err);
int ImportLevel(const std::filesystem::path& dir, const std::filesystem::path& gridFile, std::ostream& out,
                std::ostream& err);
int NewLevel(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);
// Adds the records under the next free ids (set in them), never over an existing file;
// `numbered` may still change each record once it has its id.
int AddLevels(const std::filesystem::path& dir, std::vector<TilemapData>& levels, std::ostream& out, std::ostream& err,
              const std::function<void(TilemapData&)>& numbered = {});

}  // namespace Quillmarch::app
