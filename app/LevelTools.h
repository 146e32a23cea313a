#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/LevelSolve.h"

namespace CLI {
class App;
}

namespace Quillmarch::app {

struct LevelToolOptions {
    // Catalogue folder to work on instead of the shipped one.
    std::optional<std::string> levelsDir;
    // `show`: a level id or a record file; `import`: the text grid file.
    std::string target;
    SolveCommand solve;
};

// Adds `levels` with its subcommands check, show, import, new and solve; answers the `levels` command.
CLI::App* AddLevelsCommand(CLI::App& cli, LevelToolOptions& options);
// Runs the subcommand that was parsed; answers the exit code.
int RunLevelsCommand(const CLI::App& levelsCommand, const LevelToolOptions& options, std::ostream& out,
                     std::ostream& err);

// The subcommands themselves, on a catalogue folder.
int CheckLevels(const std::filesystem::path& dir, std::ostream& out);
int ShowLevel(const std::filesystem::path& dir, const std::string& target, std::ostream& out, std::ostream& err);
int ImportLevel(const std::filesystem::path& dir, const std::filesystem::path& gridFile, std::ostream& out,
                std::ostream& err);
int NewLevel(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
