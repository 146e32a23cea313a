/*
 * Decodes a level code, then withdraws the decoded level if it holds a trap; a failed decode is
 * returned unchanged.
 */
#include "solver/SharedLevel.h"

#include "solver/Traps.h"

namespace Quillmarch::solver {

LevelCodeReading ReadSharedLevel(std::string_view code) {
    LevelCodeReading reading = DecodeLevelCode(code);
    if (!reading.level) return reading;
    if (const auto traps = FindTraps(*reading.level); !traps.empty()) {
        reading.level.reset();
        reading.fault = LevelCodeReading::Fault::Damaged;
        // Only the first trap is reported, however many were found.
        reading.detail = traps.front();
    }
    return reading;
}

}  // namespace Quillmarch::solver
