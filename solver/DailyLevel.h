#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "solver/LevelGenerator.h"
#include "solver/Solver.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// A day of the calendar, as UTC counts it: the same daily level for every player that day.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // YYYY-MM-DD.
    std::string Text() const;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// "2027-01-02", a real day from 1970 to 9999; none with what is wrong in `problem`.
std::optional<CalendarDate> ParseCalendarDate(std::string_view text, std::string& problem);
// The day `days` after 1970-01-01, and back.
CalendarDate DateFromDays(std::int64_t days);
std::int64_t DaysFromDate(const CalendarDate& date);

// The daily level is a level of the hard tier (TargetsOf(Tier::Hard)): a par of at least 6.
inline constexpr Tier DAILY_TIER = Tier::Hard;
// Layouts a day tries before it gives up; every day of years of dates finds one long before.
inline constexpr int DAILY_MAX_TRIES = 4000;

// The seed of a day's layouts. The generator's version is part of it, so that a generator that
// draws other layouts from the same seed starts new days rather than silently change past ones.
std::uint64_t DailySeed(const CalendarDate& date);

struct DailyLevel {
    // Id YYYYMMDD, active, with the par its proof found.
    TilemapData level;
    SolveResult proof;
    LevelRating rating;
    // Layouts drawn before it, this one included.
    int tries = 0;
};

// Proves and rates one layout for the day.
class DailyJudge {
public:
    virtual ~DailyJudge() = default;
    // The shortest win with every seed.
    virtual SolveResult Solve(const TilemapData& layout) = 0;
    // The measures of a layout `Solve` found a win for; none when it cannot be rated.
    virtual std::optional<LevelRating> Rate(const TilemapData& layout, const SolveResult& proof) = 0;
};

// The level solver and rating on one core, playing each layout as the catalogue's test-mode level.
class SolverDailyJudge final : public DailyJudge {
public:
    // False with the reason when the shipped catalogue cannot be loaded.
    bool Load(std::string& problem);
    SolveResult Solve(const TilemapData& layout) override;
    std::optional<LevelRating> Rate(const TilemapData& layout, const SolveResult& proof) override;

private:
    LevelRef _catalogue;
};

// The day's level: layouts drawn from the day's seed, mechanics and all, until one that `levels
// check` accepts is proven winnable with every seed, not fragile, and meets the targets of
// DAILY_TIER. None when no layout of DAILY_MAX_TRIES passed.
std::optional<DailyLevel> MakeDailyLevel(const CalendarDate& date, DailyJudge& judge);

// The day's layout of try `tries` (1 for the first) without proving any: what MakeDailyLevel
// answered once, drawn again.
TilemapData DailyLayout(const CalendarDate& date, int tries);

}  // namespace Quillmarch::solver
