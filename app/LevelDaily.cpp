/*
 * Makes the level of one calendar day and either writes its record or prints it with its proof and
 * share code. The date is today in UTC unless one is given, and it is checked before any solving
 * starts. The judge must load before MakeDailyLevel can use it to accept a layout.
 */
#include "app/LevelDaily.h"

#include <chrono>
#include <ctime>
#include <ostream>

#include "app/LevelTools.h"
#include "solver/DailyLevel.h"
#include "tilemap/LevelFiles.h"
#include "tilemap/LevelShareCode.h"

namespace Quillmarch::app {

namespace {

solver::CalendarDate TodayUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole hours since the epoch, divided by 24 and rounded down, give the day number: 36 hours
    // make day 1, which is 2 January 1970.
    return solver::DateFromDays(std::chrono::duration_cast<std::chrono::hours>(now).count() / 24);
}

}  // namespace

int DailyLevelCommand(const DailyCommand& command, std::ostream& out, std::ostream& err) {
    solver::CalendarDate date = TodayUtc();
    if (command.date) {
        std::string problem;
        const auto given = solver::ParseCalendarDate(*command.date, problem);
        if (!given) {
            err << "quillmarch levels daily: --date: " << problem << "\n";
            return 2;
        }
        date = *given;
    }
    // std::clock counts processor time rather than time on the wall. Starting it here includes
    // loading the judge in the seconds shown.
    const std::clock_t started = std::clock();
    std::string problem;
    solver::SolverDailyJudge judge;
    if (!judge.Load(problem)) {
        err << "quillmarch levels daily: " << problem << "\n";
        return 1;
    }
    const auto daily = solver::MakeDailyLevel(date, judge);
    const double seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    if (!daily) {
        err << "quillmarch levels daily: no level for " << date.Text() << " in " << solver::DAILY_MAX_TRIES
            << " layouts\n";
        return 1;
    }
    const TilemapData& level = daily->level;
    if (command.output) {
        if (!WriteLevelFile(*command.output, level, problem)) {
            err << "quillmarch levels daily: " << problem << "\n";
            return 1;
        }
        out << "Daily level " << date.Text() << " written to " << *command.output << "\n";
        return 0;
    }
    PrintLevel(level, "daily level " + date.Text(), out);
    // Receives the encoder's message, which is not shown; without a code the last line is left
    // empty.
    std::string unused;
    out << "; par " << *level.par << ", moves " << daily->proof.moves << "\n"
        << "; layout " << daily->tries << " of the day, made in " << seconds << " s of processor time\n"
        << EncodeLevelCode(level, unused).value_or("") << "\n";
    return 0;
}

}  // namespace Quillmarch::app
