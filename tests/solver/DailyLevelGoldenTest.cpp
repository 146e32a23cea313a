#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "solver/DailyLevel.h"
#include "solver/SharedLevel.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::solver {
namespace {

struct PinnedDay {
    std::string date;
    int tries = 0;
    std::string code;
};

// Names the case by its day in test listings.
void PrintTo(const PinnedDay& day, std::ostream* out) { *out << day.date; }

// tests/golden/daily-levels.txt: "DATE TRIES CODE" a line; scripts/daily-golden.sh writes it.
std::vector<PinnedDay> PinnedDays() {
    std::ifstream in(std::string(QM_GOLDEN_DIR) + "/daily-levels.txt");
    std::vector<PinnedDay> days;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        PinnedDay day;
        fields >> day.date >> day.tries >> day.code;
        days.push_back(day);
    }
    return days;
}

class DailyLevelGolden : public ::testing::TestWithParam<PinnedDay> {};

// Past days' levels stay what players were given: the layout the day's seed draws is the one
// pinned, and the solver still proves it a level of the daily tier at its par. A generator that
// draws other layouts needs a new LEVEL_GENERATOR_VERSION and a new file.
TEST_P(DailyLevelGolden, ThePinnedDayIsDrawnAndProvenAgain) {
    const PinnedDay& day = GetParam();
    std::string problem;
    const auto date = ParseCalendarDate(day.date, problem);
    ASSERT_TRUE(date) << problem;
    const LevelCodeReading pinned = ReadSharedLevel(day.code);
    ASSERT_TRUE(pinned.level) << pinned.Message();
    TilemapData drawn = DailyLayout(*date, day.tries);
    drawn.par = pinned.level->par;
    ASSERT_EQ(LevelToJson(drawn), LevelToJson(*pinned.level)) << "the day's seed draws another layout";

    SolverDailyJudge judge;
    ASSERT_TRUE(judge.Load(problem)) << problem;
    const SolveResult proof = judge.Solve(drawn);
    ASSERT_TRUE(proof.solvable && !proof.fragile) << "the pinned level is no longer proven";
    EXPECT_EQ(static_cast<int>(proof.moves.size()), *drawn.par);
    const auto rating = judge.Rate(drawn, proof);
    ASSERT_TRUE(rating);
    EXPECT_EQ(MissedTarget(TargetsOf(DAILY_TIER), *drawn.par, *rating), "");
}

INSTANTIATE_TEST_SUITE_P(ThirtyDays, DailyLevelGolden, ::testing::ValuesIn(PinnedDays()),
                         [](const ::testing::TestParamInfo<PinnedDay>& info) {
                             std::string name = info.param.date;
                             std::erase(name, '-');
                             return "Day" + name;
                         });

TEST(DailyLevelGoldenFile, PinsThirtyDays) { EXPECT_EQ(PinnedDays().size(), 30u); }

}  // namespace
}  // namespace Quillmarch::solver
