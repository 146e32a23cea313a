/*
 * Turns levels into share codes and back for the command line. PrintLevelCode encodes a level,
 * while DecodeLevel and OpenLevelCode both read a code through solver::ReadSharedLevel, one to
 * show or save the level, the other to hand it to a run. Failures go to `err` under the name of
 * the command that met them.
 */
#include "app/LevelCodeTools.h"

#include <ostream>

#include "app/LevelTools.h"
#include "solver/SharedLevel.h"
#include "solver/Traps.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelShareCode.h"

namespace Quillmarch::app {

int PrintLevelCode(const std::filesystem::path& dir, const std::string& target, std::ostream& out, std::ostream& err) {
    std::string fileName;
    const auto level = LoadLevelTarget(dir, target, fileName, err);
    // LoadLevelTarget was given `err` for its own message, so only the exit code is left to
    // answer.
    if (!level) return 1;
    // A code is refused where it is opened when its level traps the player; say so here instead.
    if (const auto traps = solver::FindTraps(*level); !traps.empty()) {
        for (const std::string& trap : traps) err << "quillmarch levels code: " << fileName << ": " << trap << "\n";
        return 1;
    }
    std::string problem;
    const auto code = EncodeLevelCode(*level, problem);
    if (!code) {
        err << "quillmarch levels code: " << fileName << ": " << problem << "\n";
        return 1;
    }
    out << *code << "\n";
    return 0;
}

int DecodeLevel(const std::string& code, const std::optional<std::string>& output, std::ostream& out,
                std::ostream& err) {
    const LevelCodeReading reading = solver::ReadSharedLevel(code);
    if (!reading.level) {
        err << "quillmarch levels decode: " << reading.Message() << "\n";
        return 1;
    }
    const TilemapData& level = *reading.level;
    // Without an output file the level is drawn, and its par follows only if the record has one.
    if (!output) {
        PrintLevel(level, "level code", out);
        if (level.par) out << "; par " << *level.par << "\n";
        return 0;
    }
    std::string error;
    if (!WriteLevelFile(*output, level, error)) {
        err << "quillmarch levels decode: " << error << "\n";
        return 1;
    }
    out << "Level " << level.id << " written to " << *output << "\n";
    return 0;
}

std::string OpenLevelCode(const std::string& code, std::optional<TilemapData>& level, std::ostream& err) {
    LevelCodeReading reading = solver::ReadSharedLevel(code);
    if (!reading.level) {
        err << "quillmarch: --level-code: " << reading.Message() << "\n";
        // An empty answer means success to the caller, so a failure has to return its message;
        // `level` is then left as it was.
        return reading.Message();
    }
    level = std::move(reading.level);
    return {};
}

}  // namespace Quillmarch::app
