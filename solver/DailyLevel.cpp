/*
 * Turns a date into a seed, draws layouts from that seed one after another and keeps the first
 * that passes every test. MakeDailyLevel runs the tests from cheap to costly and gives back the
 * number of the try that passed; DailyLayout uses that number to draw the same layout again
 * without solving. Both go through NextLayout with one LayoutDraws, so a change to the number or
 * order of draws moves every later layout of the day. The calendar functions convert between text,
 * date and day count.
 */
#include "solver/DailyLevel.h"

#include <charconv>

#include "solver/Restage.h"
#include "solver/Traps.h"
#include "tilemap/LevelCheck.h"

namespace Quillmarch::solver {

namespace {

constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    return month == 2 && LeapYear(year) ? 29 : kMonthDays[static_cast<std::size_t>(month - 1)];
}

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus sign and stops at the first non-digit, so both are refused here:
    // "-1" and "1a" give none. Empty text fails the first test, before front() would read it.
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    return value;
}

// The mechanics of one layout: any of the ones that need no waiting, at least two of them.
std::vector<Mechanic> DrawMechanics(LayoutDraws& draws) {
    std::vector<Mechanic> mechanics;
    for (const Mechanic m : {Mechanic::Merge, Mechanic::PowerUps, Mechanic::Battles, Mechanic::Sticky,
                             Mechanic::Boosters, Mechanic::Mines}) {
        if (draws.Chance(50)) mechanics.push_back(m);
    }
    // A single drawn mechanic is dropped too, not added to: drawing only Mines gives Merge and
    // Battles.
    if (mechanics.size() < 2) mechanics = {Mechanic::Merge, Mechanic::Battles};
    return mechanics;
}

TilemapData NextLayout(const CalendarDate& date, LayoutDraws& draws) {
    const std::vector<Mechanic> mechanics = DrawMechanics(draws);
    TilemapData level = RandomLayout(mechanics, draws);
    level.id = date.year * 10000 + date.month * 100 + date.day;
    return level;
}

}  // namespace

std::string CalendarDate::Text() const {
    const auto pad = [](int v, std::size_t width) {
        std::string s = std::to_string(v);
        return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
    };
    return pad(year, 4) + "-" + pad(month, 2) + "-" + pad(day, 2);
}

std::optional<CalendarDate> ParseCalendarDate(std::string_view text, std::string& problem) {
    problem = "\"" + std::string(text) + "\" is not a date written YYYY-MM-DD";
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    if (*year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
        problem = std::string(text) + " is no day of the calendar from 1970 on";
        return std::nullopt;
    }
    problem.clear();
    return CalendarDate{*year, *month, *day};
}

// Howard Hinnant's days-from-civil and civil-from-days.
std::int64_t DaysFromDate(const CalendarDate& date) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    // Days before the month in a year from March: March 0, April (153 + 2) / 5 = 31, May (306 + 2)
    // / 5 = 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CalendarDate DateFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down: z = -1 falls
    // in era -1, not 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 0 to 9 are March to December; 10 and 11 are January and February, which move to the next
    // calendar year below.
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const auto year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::uint64_t DailySeed(const CalendarDate& date) {
    // FNV-1a of the text, the same on every platform.
    const std::string text =
        "quillmarch daily, generator " + std::to_string(LEVEL_GENERATOR_VERSION) + ", " + date.Text();
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Layouts use varying numbers of draws, so the earlier ones must be drawn to reach a later one. No
// par is filled in here, as only a proof gives it.
TilemapData DailyLayout(const CalendarDate& date, int tries) {
    LayoutDraws draws(DailySeed(date));
    TilemapData level;
    for (int i = 0; i < tries; ++i) level = NextLayout(date, draws);
    return level;
}

// Must succeed before Solve or Rate, which both play on _catalogue.
bool SolverDailyJudge::Load(std::string& problem) { return LoadLevel(_catalogue, problem); }

namespace {

SolveOptions DailySolveOptions() {
    SolveOptions options;
    // Needs a tier with an upper par: Hard has 8, Expert has none to read. A longer win would miss
    // the tier anyway, so the search need not look for it.
    options.maxMoves = *TargetsOf(DAILY_TIER).maxPar;
    options.jobs = 1;
    return options;
}

}  // namespace

SolveResult SolverDailyJudge::Solve(const TilemapData& layout) {
    return solver::Solve(PositionLevel(_catalogue, layout), MoveAlphabet(layout), DailySolveOptions());
}

std::optional<LevelRating> SolverDailyJudge::Rate(const TilemapData& layout, const SolveResult& proof) {
    return RateLevel(PositionLevel(_catalogue, layout), MoveAlphabet(layout), proof, DailySolveOptions(), {});
}

std::optional<DailyLevel> MakeDailyLevel(const CalendarDate& date, DailyJudge& judge) {
    const TierTargets targets = TargetsOf(DAILY_TIER);
    LayoutDraws draws(DailySeed(date));
    for (int tries = 1; tries <= DAILY_MAX_TRIES; ++tries) {
        TilemapData level = NextLayout(date, draws);
        // Only what `levels check` accepts is tried: a stranger's copy of it is checked so.
        if (!CheckLevel(level).empty() || !FindTraps(level).empty()) continue;
        SolveResult proof = judge.Solve(level);
        if (!proof.solvable || proof.fragile) continue;
        const auto par = static_cast<int>(proof.moves.size());
        if (par < targets.minPar || par > targets.maxPar.value_or(par)) continue;
        const std::optional<LevelRating> rating = judge.Rate(level, proof);
        if (!rating || !MissedTarget(targets, par, *rating).empty()) continue;
        level.par = par;
        return DailyLevel{std::move(level), std::move(proof), *rating, tries};
    }
    return std::nullopt;
}

}  // namespace Quillmarch::solver
