#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace Quillmarch::app {

struct DailyCommand {
    // YYYY-MM-DD; none: today, as UTC counts it.
    std::optional<std::string> date;
    // The record file to write instead of showing the level.
    std::optional<std::string> output;
};

// `levels daily`: makes the day's level on one core, proves it with the solver and shows it with
// its par, proof, code and the processor time it took, or writes its record. Exit 1 when no
// level could be made or written, 2 for a date that is no day.
int DailyLevelCommand(const DailyCommand& command, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
