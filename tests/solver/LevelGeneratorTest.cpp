/*
 * Checks random level layouts and the generator that picks winnable ones from them. RandomLayout
 * takes its choices from a LayoutDraws that is passed by reference and carried from one layout to
 * the next. Generate receives the solve function as an argument, which lets its selection be
 * tested with a cheap rule in place of a search. Layouts go through LevelToJson both to be read
 * back as records and to be compared as text.
 */
#include "solver/LevelGenerator.h"

#include <gtest/gtest.h>

#include "tilemap/LevelFiles.h"

namespace Quillmarch::solver {
namespace {

int CountCells(const TilemapData& level, TileType type) {
    int n = 0;
    for (const TileData& cell : level.tiles) n += cell.tileTypeData.tileType == type;
    return n;
}

int CountObjects(const TilemapData& level, TileObjectType type) {
    int n = 0;
    for (const TileData& cell : level.tiles) n += cell.tileObjectData.objectType == type;
    return n;
}

TEST(LevelGenerator, MechanicsAreReadFromAListAndUnknownNamesAreRefused) {
    std::vector<Mechanic> mechanics;
    std::string problem;
    // "walls" is accepted but adds no mechanic, and the second "merge" is dropped, so four names
    // give two entries.
    ASSERT_TRUE(ParseMechanics("walls,merge,sticky,merge", mechanics, problem)) << problem;
    EXPECT_EQ(mechanics, (std::vector<Mechanic>{Mechanic::Merge, Mechanic::Sticky}));
    EXPECT_FALSE(ParseMechanics("merge,lava", mechanics, problem));
    EXPECT_NE(problem.find("\"lava\""), std::string::npos) << problem;
}

TEST(LevelGenerator, LayoutsAreWalledInCheckedRecordsWithTheirMechanics) {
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
        // One source of draws serves all 20 layouts of a mechanic; made anew inside the loop, it
        // would give the same layout 20 times.
        LayoutDraws draws(7);
        int with = 0;
        for (int i = 0; i < 20; ++i) {
            const TilemapData level = RandomLayout({mechanic}, draws);
            std::vector<std::string> problems;
            ASSERT_TRUE(ReadLevelText(LevelToJson(level), problems)) << problems.front();
            ASSERT_TRUE(problems.empty()) << problems.front();
            EXPECT_EQ(level.GetTile(0, 0, false).tileTypeData.tileType, TileType::Wall);
            EXPECT_GE(level.realWidth, 7);
            EXPECT_EQ(CountObjects(level, TileObjectType::Player) > 0, true);
            with += holds(level);
        }
        // A crowded room may leave no place for a track; the mechanic shows in nearly every layout.
        EXPECT_GE(with, 18) << "mechanic " << static_cast<int>(mechanic);
    }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLayouts) {
    // a and b are separate sources with the same seed, so both layouts are drawn from the same
    // starting point; c differs in the seed alone.
    LayoutDraws a(3), b(3), c(4);
    const std::vector<Mechanic> all{Mechanic::Merge, Mechanic::PowerUps, Mechanic::Mines, Mechanic::Boosters};
    const std::string first = LevelToJson(RandomLayout(all, a));
    EXPECT_EQ(first, LevelToJson(RandomLayout(all, b)));
    EXPECT_NE(first, LevelToJson(RandomLayout(all, c)));
}

TEST(LevelGenerator, KeepsOnlyLongEnoughWinsLongestFirstWithTheirPar) {
    // A stand-in solver: the par grows with the number of walls, and a few layouts have no win.
    int calls = 0;
    const auto solve = [&](const TilemapData& level) {
        ++calls;
        SolveResult r;
        // With 23 walls, 23 % 5 is 3 and 23 % 9 is 5: a win of five moves, just long enough. With
        // 25 walls there is no win although 25 % 9 gives seven moves, so length alone must not be
        // enough.
        const int walls = CountCells(level, TileType::Wall);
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
    // Has to stand before the second Generate below, which adds to the same counter. Fewer than
    // 200 calls shows that the generator stops once it has its three levels.
    EXPECT_LT(calls, 200);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(found[i].result.solvable);
        EXPECT_GE(found[i].result.moves.size(), 5u);
        EXPECT_EQ(found[i].level.par, static_cast<std::int32_t>(found[i].result.moves.size()));
        if (i > 0) {
            EXPECT_LE(found[i].result.moves.size(), found[i - 1].result.moves.size());
        }
    }
    EXPECT_EQ(LevelToJson(Generate(options, solve)[0].level), LevelToJson(found[0].level));

    options.tries = 30;
    EXPECT_TRUE(Generate(options, [](const TilemapData&) { return SolveResult{}; }).empty());
}

}  // namespace
}  // namespace Quillmarch::solver
