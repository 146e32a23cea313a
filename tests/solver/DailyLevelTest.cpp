/*
 * Follows the daily level from a calendar date to a finished record: reading and counting dates,
 * drawing a seed per day, then MakeDailyLevel trying layouts until a judge's solution and rating
 * suit the daily tier. CountingJudge takes the solver's place, so the outcome depends on the
 * layout alone and the tests stay quick. DailyLayout, given the date and the number of tries, must
 * then draw the same level without a judge.
 */
#include "solver/DailyLevel.h"

#include <gtest/gtest.h>

#include <set>

#include "solver/Traps.h"
#include "tilemap/LevelCheck.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::solver {
namespace {

TEST(DailyLevel, DatesAreReadStrictlyAndCountedAsTheCalendarDoes) {
    std::string problem;
    // 2000 is a leap year because it divides by 400. 1900-02-28 is a real day and is refused all
    // the same, while 1970-01-01, day 0 of the count, is accepted.
    const struct {
        const char* text;
        bool day;
    } cases[] = {
        {"2027-01-02", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1970-01-01", true},
        {"2023-02-29", false}, {"1900-02-28", false},  {"2027-13-01", false}, {"2027-04-31", false},
        {"2027-1-02", false},  {"2027-01-02x", false}, {"+027-01-02", false}, {"", false},
    };
    for (const auto& c : cases) {
        const auto date = ParseCalendarDate(c.text, problem);
        EXPECT_EQ(date.has_value(), c.day) << c.text;
        if (date) {
            EXPECT_EQ(date->Text(), c.text);
        } else {
            EXPECT_NE(problem.find(c.text), std::string::npos) << problem;
        }
    }
    EXPECT_EQ(DaysFromDate({1970, 1, 1}), 0);
    // 57 years of 365 days make 20805, the 14 leap days from 1972 to 2024 bring 2027-01-01 to
    // 20819, and the next day is 20820.
    EXPECT_EQ(DaysFromDate({2027, 1, 2}), 20820);
    // A step of 37 days is longer than a month, so the samples fall on shifting days of the month,
    // up to the year 2079.
    for (std::int64_t days = 0; days < 40000; days += 37) EXPECT_EQ(DaysFromDate(DateFromDays(days)), days);
}

TEST(DailyLevel, EachDayHasItsOwnSeed) {
    std::set<std::uint64_t> seeds;
    for (std::int64_t days = 20000; days < 20400; ++days) seeds.insert(DailySeed(DateFromDays(days)));
    EXPECT_EQ(seeds.size(), 400u);
}

// Wins in as many moves as the layout has walls inside its border, rated as hard: a stand-in
// for the solver that tells layouts apart and keeps the search quick.
class CountingJudge : public DailyJudge {
public:
    SolveResult Solve(const TilemapData& layout) override {
        ++solved;
        SolveResult r;
        int walls = 0;
        // The remainder keeps the win between 0 and 9 moves: 37 walls give 7 moves, 40 give none.
        for (const TileData& cell : layout.tiles) walls += cell.tileTypeData.tileType == TileType::Wall;
        r.solvable = true;
        r.moves = std::string(static_cast<std::size_t>(walls % 10), 'U');
        return r;
    }
    std::optional<LevelRating> Rate(const TilemapData&, const SolveResult&) override {
        LevelRating rating;
        rating.shortestSolutions = 1;
        rating.deadEndShare = 0.5;
        rating.randomWinShare = 0;
        rating.firstSpoilingMove = 1;
        return rating;
    }
    int solved = 0;
};

TEST(DailyLevel, TheSameDayGivesTheSameSoundLevelAndOtherDaysOthers) {
    CountingJudge judge;
    std::set<std::string> levels;
    for (const CalendarDate date : {CalendarDate{2027, 1, 2}, CalendarDate{2027, 1, 3}, CalendarDate{2030, 6, 30}}) {
        SCOPED_TRACE(date.Text());
        const auto daily = MakeDailyLevel(date, judge);
        ASSERT_TRUE(daily);
        // The judge keeps only a counter that never enters its answers, so using it again cannot
        // change the level.
        const auto again = MakeDailyLevel(date, judge);
        ASSERT_TRUE(again);
        EXPECT_EQ(LevelToJson(again->level), LevelToJson(daily->level));
        const TilemapData& level = daily->level;
        // 2027-01-02 becomes 20270102.
        EXPECT_EQ(level.id, date.year * 10000 + date.month * 100 + date.day);
        EXPECT_EQ(CheckLevel(level), "");
        EXPECT_TRUE(FindTraps(level).empty());
        ASSERT_TRUE(level.par);
        EXPECT_GE(*level.par, TargetsOf(DAILY_TIER).minPar);
        EXPECT_LE(*level.par, *TargetsOf(DAILY_TIER).maxPar);
        // Drawn again without the judge, as a golden file pins it.
        TilemapData drawn = DailyLayout(date, daily->tries);
        // The par comes from the solution, not from the draw, so it has to be filled in before the
        // records can match.
        drawn.par = level.par;
        EXPECT_EQ(LevelToJson(drawn), LevelToJson(level));
        levels.insert(LevelToJson(level));
    }
    EXPECT_EQ(levels.size(), 3u);
}

TEST(DailyLevel, ALayoutThatFallsShortIsPassedOver) {
    struct Refusing : CountingJudge {
        std::optional<LevelRating> Rate(const TilemapData& l, const SolveResult& p) override {
            auto r = CountingJudge::Rate(l, p);
            // The first two layouts to be rated are turned down and the third passes with the
            // rating unchanged.
            if (++rated < 3) r->randomWinShare = 0.5;  // random moves win too often
            return r;
        }
        int rated = 0;
    } judge;
    const auto daily = MakeDailyLevel({2027, 1, 2}, judge);
    ASSERT_TRUE(daily);
    EXPECT_EQ(judge.rated, 3);
    CountingJudge plain;
    // With the plain judge the first rated layout is taken, so passing over two must cost more
    // tries for the same date.
    EXPECT_GT(daily->tries, MakeDailyLevel({2027, 1, 2}, plain)->tries);
}

}  // namespace
}  // namespace Quillmarch::solver
