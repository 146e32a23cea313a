#include "solver/LevelGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "solver/Traps.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::solver {
namespace {

int CountCells(const TilemapData& level, TileType type) {
    int n = 0;
    for (const TileData& cell : level.tiles) n += cell.tileTypeData.tileType == type;
    return n;
}

// No army can slide off the room: every cell it may stand on has a tile on all four sides.
bool WalledIn(const TilemapData& level) {
    // Cells beyond the grid read as None, so a floor cell on the grid's edge counts as open just
    // as one beside a gap does.
    const auto type = [&](int x, int y) {
        return x < 0 || y < 0 || x >= TilemapData::MAX_WIDTH || y >= TilemapData::MAX_HEIGHT
                   ? TileType::None
                   : level.GetTile(x, y, false).tileTypeData.tileType;
    };
    for (const TileData& cell : level.tiles) {
        const TileType t = cell.tileTypeData.tileType;
        if (t == TileType::None || t == TileType::Wall) continue;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (type(cell.x + dx, cell.y + dy) == TileType::None) return false;
    }
    return true;
}

// The longest straight run of wall inside the room's border.
int LongestInnerWall(const TilemapData& level) {
    int longest = 0;
    for (const bool across : {true, false}) {
        for (int a = 1; a < 9; ++a) {
            int run = 0;
            for (int b = 1; b < 9; ++b) {
                const TileData cell = across ? level.GetTile(b, a, false) : level.GetTile(a, b, false);
                // Any other tile ends the run, so two walls, a gap and one wall measure 2, not 3.
                run = cell.tileTypeData.tileType == TileType::Wall ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
    }
    return longest;
}

int CountObjects(const TilemapData& level, TileObjectType type) {
    int n = 0;
    for (const TileData& cell : level.tiles) n += cell.tileObjectData.objectType == type;
    return n;
}

TEST(LevelGenerator, MechanicsAreReadFromAListAndUnknownNamesAreRefused) {
    std::vector<Mechanic> mechanics;
    std::string problem;
    ASSERT_TRUE(ParseMechanics("walls,merge,sticky,merge", mechanics, problem)) << problem;
    // "walls" is accepted but adds no mechanic, and "merge" named twice is kept once.
    EXPECT_EQ(mechanics, (std::vector<Mechanic>{Mechanic::Merge, Mechanic::Sticky}));
    EXPECT_FALSE(ParseMechanics("merge,lava", mechanics, problem));
    EXPECT_NE(problem.find("\"lava\""), std::string::npos) << problem;
}

TEST(LevelGenerator, LayoutsAreWalledInCheckedRecordsWithTheirMechanics) {
    // Each mechanic is paired with the sign that it made it into a layout. Sawblades must come to
    // exactly two cells, the two ends of a single track.
    const std::pair<Mechanic, std::function<bool(const TilemapData&)>> cases[] = {
        {Mechanic::Merge, [](const auto& l) { return CountObjects(l, TileObjectType::Player) >= 2; }},
        {Mechanic::PowerUps, [](const auto& l) { return CountObjects(l, TileObjectType::Add) >= 1; }},
        {Mechanic::Battles, [](const auto& l) { return CountObjects(l, TileObjectType::Enemy) >= 2; }},
        {Mechanic::Sticky, [](const auto& l) { return CountCells(l, TileType::Sticky) >= 2; }},
        {Mechanic::Boosters, [](const auto& l) { return CountCells(l, TileType::Booster) >= 2; }},
        {Mechanic::Mines, [](const auto& l) { return CountCells(l, TileType::Minefield) >= 2; }},
        {Mechanic::Sawblades, [](const auto& l) { return CountCells(l, TileType::Sawblade) == 2; }},
        {Mechanic::Obstacles, [](const auto& l) { return l.obstacles.size() == 1; }},
    };
    for (const auto& [mechanic, holds] : cases) {
        // A fresh source for each mechanic keeps its twenty layouts independent of the cases
        // before it.
        LayoutDraws draws(7);
        int with = 0;
        for (int i = 0; i < 20; ++i) {
            const TilemapData level = RandomLayout({mechanic}, draws);
            std::vector<std::string> problems;
            // Each layout goes through the JSON reader, as a stored record would. Reading can
            // yield a level and still list problems, hence the second assertion.
            ASSERT_TRUE(ReadLevelText(LevelToJson(level), problems)) << problems.front();
            ASSERT_TRUE(problems.empty()) << problems.front();
            EXPECT_TRUE(WalledIn(level)) << LevelToJson(level);
            EXPECT_GE(level.realWidth, 7);
            EXPECT_EQ(CountObjects(level, TileObjectType::Player) > 0, true);
            with += holds(level);
        }
        // A crowded room may leave no place for a track; the mechanic shows in nearly every layout.
        EXPECT_GE(with, 18) << "mechanic " << static_cast<int>(mechanic);
    }
}

TEST(LevelGenerator, WallsMakeRoomsCorridorsAndPillarsNotOnlyScatteredBlocks) {
    LayoutDraws draws(11);
    int longWalls = 0, cutCorners = 0;
    for (int i = 0; i < 40; ++i) {
        const TilemapData level = RandomLayout({}, draws);
        longWalls += LongestInnerWall(level) >= 4;
        // The room's box is taken as realWidth by realHeight + 1 cells out of 100. With width 8
        // and height 7 that leaves 36 empty cells outside it, so a 37th must be missing from the
        // box itself.
        cutCorners += CountCells(level, TileType::None) > 100 - level.realWidth * (level.realHeight + 1);
    }
    EXPECT_GE(longWalls, 10);
    EXPECT_GE(cutCorners, 5);
}

TEST(LevelGenerator, TiersAskForMoreOfEveryMeasureTheHarderTheyAre) {
    Tier tier{};
    std::string problem;
    ASSERT_TRUE(ParseTier("expert", tier, problem));
    EXPECT_FALSE(ParseTier("heroic", tier, problem));
    EXPECT_NE(problem.find("\"heroic\""), std::string::npos);

    // This rating meets every expert target, so each miss below comes from the one value that was
    // changed.
    LevelRating rating;
    rating.shortestSolutions = 1;
    rating.deadEndShare = 0.6;
    rating.randomWinShare = 1e-5;
    rating.firstSpoilingMove = 2;
    EXPECT_EQ(MissedTarget(TargetsOf(Tier::Expert), 9, rating), "");
    EXPECT_EQ(MissedTarget(TargetsOf(Tier::Expert), 8, rating), "par below 9");
    // Hard ends at par 8 and expert starts at 9, so no par suits both.
    EXPECT_EQ(MissedTarget(TargetsOf(Tier::Hard), 9, rating), "par above 8");
    // The last two share a reason: a level that can never be spoilt misses the target just as one
    // first spoilt on move 4 does.
    const std::pair<std::function<void(LevelRating&)>, const char*> misses[] = {
        {[](LevelRating& r) { r.shortestSolutions = 2; }, "too many shortest solutions"},
        {[](LevelRating& r) { r.deadEndShare = 0.4; }, "too few dead ends"},
        {[](LevelRating& r) { r.randomWinShare = 1e-4; }, "random moves win too often"},
        {[](LevelRating& r) { r.firstSpoilingMove = 4; }, "cannot be spoilt early"},
        {[](LevelRating& r) { r.firstSpoilingMove.reset(); }, "cannot be spoilt early"},
    };
    for (const auto& [change, why] : misses) {
        // Each change is made to a fresh copy, so the misses do not pile up. Par 10 lies within
        // expert's range, which leaves the rating as the only cause.
        LevelRating worse = rating;
        change(worse);
        EXPECT_EQ(MissedTarget(TargetsOf(Tier::Expert), 10, worse), why);
    }
    // What misses expert may still be hard, and an easy level needs no measure at all.
    LevelRating weaker = rating;
    // Two shortest solutions and a dead end share of 0.3 would both miss expert, yet hard accepts
    // them at par 7.
    weaker.shortestSolutions = 2;
    weaker.deadEndShare = 0.3;
    EXPECT_EQ(MissedTarget(TargetsOf(Tier::Hard), 7, weaker), "");
    EXPECT_EQ(MissedTarget(TargetsOf(Tier::Easy), 2, LevelRating{}), "");
}

TEST(LevelGenerator, ATierKeepsOnlyLayoutsWhoseRatingMeetsItsTargets) {
    // Every layout solves in 9; the rating lets every other one through.
    int rated = 0;
    const auto solve = [](const TilemapData&) {
        SolveResult r;
        r.solvable = true;
        r.moves = "RDLURDLUR";
        return r;
    };
    const RateLayout rate = [&](const TilemapData&, const SolveResult&) {
        LevelRating r;
        r.shortestSolutions = 1;
        // The increment comes before the remainder, so calls 1, 3 and 5 get 0.9 and calls 2 and 4
        // get 0.1.
        r.deadEndShare = ++rated % 2 ? 0.9 : 0.1;
        r.randomWinShare = 0;
        r.firstSpoilingMove = 1;
        return std::optional<LevelRating>(r);
    };
    GenerateOptions options;
    options.tier = Tier::Expert;
    options.count = 3;
    const auto found = Generate(options, solve, rate);
    ASSERT_EQ(found.size(), 3u);
    // The third layout is kept on the fifth rating, and the search must stop there.
    EXPECT_EQ(rated, 5);
    for (const auto& g : found) EXPECT_GE(g.rating->deadEndShare, 0.5);
    // The solver still answers with 9 moves, one more than hard allows, so every try fails.
    options.tier = Tier::Hard;
    EXPECT_TRUE(Generate(options, solve, rate).empty()) << "par 9 is beyond the hard tier";
}

TEST(LevelGenerator, LayoutsWithTrapsAreNeverSolvedNorKept) {
    // Boosters in every layout relaunch armies for ever now and then.
    int solved = 0;
    const auto solve = [&](const TilemapData& level) {
        ++solved;
        EXPECT_TRUE(FindTraps(level).empty()) << LevelToJson(level);
        SolveResult r;
        r.solvable = true;
        r.moves = "RDLU";
        return r;
    };
    GenerateOptions options;
    options.mechanics = {Mechanic::Boosters};
    options.count = 100;
    options.tries = 100;
    const auto found = Generate(options, solve);
    // Fewer solver calls than tries means some layouts were dropped for their traps before being
    // solved.
    EXPECT_LT(solved, 100);
    // Each solved layout has a win and count equals tries, so nothing that reached the solver may
    // be lost afterwards.
    EXPECT_EQ(found.size(), static_cast<std::size_t>(solved));
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLayoutsAndNearbySeedsShareNone) {
    LayoutDraws a(3), b(3), c(4);
    const std::vector<Mechanic> all{Mechanic::Merge, Mechanic::PowerUps, Mechanic::Mines, Mechanic::Boosters};
    // Drawing advances a source, so a, b and c are each used once and all compared at their first
    // layout.
    const std::string first = LevelToJson(RandomLayout(all, a));
    EXPECT_EQ(first, LevelToJson(RandomLayout(all, b)));
    EXPECT_NE(first, LevelToJson(RandomLayout(all, c)));

    // Walls alone draw few numbers per layout, so seeds that walked one sequence soon met.
    std::set<std::string> seen;
    // The four seeds share one set, so a layout repeated within a seed or between two of them
    // fails; all 160 must differ.
    for (const std::uint64_t seed : {31u, 72u, 76u, 77u}) {
        LayoutDraws draws(seed);
        for (int i = 0; i < 40; ++i) {
            const std::string layout = LevelToJson(RandomLayout({}, draws));
            EXPECT_TRUE(seen.insert(layout).second) << "seed " << seed << ", layout " << i;
        }
    }
}

TEST(LevelGenerator, KeepsOnlyLongEnoughWinsLongestFirstWithTheirPar) {
    // A stand-in solver: the par grows with the number of walls, and a few layouts have no win.
    int calls = 0;
    const auto solve = [&](const TilemapData& level) {
        ++calls;
        SolveResult r;
        const int walls = CountCells(level, TileType::Wall);
        // 24 walls give a win of 24 % 9 = 6 moves, long enough to keep. 25 walls give 7 moves but
        // no win, so the length alone must not get a layout through.
        r.solvable = walls % 5 != 0;
        r.moves = std::string(static_cast<std::size_t>(walls % 9), 'R');
        return r;
    };
    GenerateOptions options;
    options.minPar = 5;
    options.count = 3;
    options.tries = 200;
    const auto found = Generate(options, solve);
    ASSERT_EQ(found.size(), 3u);
    // Stopping before the tries run out shows that reaching count ends the search.
    EXPECT_LT(calls, 200);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(found[i].result.solvable);
        EXPECT_GE(found[i].result.moves.size(), 5u);
        EXPECT_EQ(found[i].level.par, static_cast<std::int32_t>(found[i].result.moves.size()));
        if (i > 0) {
            EXPECT_LE(found[i].result.moves.size(), found[i - 1].result.moves.size());
        }
    }
    // The same options must lead to the same best level, so nothing may carry over from the first
    // search.
    EXPECT_EQ(LevelToJson(Generate(options, solve)[0].level), LevelToJson(found[0].level));

    // Each is handed on as it is found; a refusal stops the search there.
    int told = 0;
    options.found = [&](const Generated& g) {
        EXPECT_EQ(g.level.par, static_cast<std::int32_t>(g.result.moves.size()));
        // The first call returns true and the second false. The layout refused on the second call
        // is still kept, so two come back although count is 3.
        return ++told < 2;
    };
    EXPECT_EQ(Generate(options, solve).size(), 2u);
    EXPECT_EQ(told, 2);
    options.found = nullptr;

    options.tries = 30;
    // A default result has no moves, so it falls short of minPar; running out of tries must give
    // an empty list.
    EXPECT_TRUE(Generate(options, [](const TilemapData&) { return SolveResult{}; }).empty());
}

}  // namespace
}  // namespace Quillmarch::solver
