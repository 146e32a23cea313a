/*
 * Runs GenerateLevels on a temporary catalogue folder and checks its return code, its messages and
 * the levels it leaves behind. What it finds is solved again by SolveLevels, so the generator
 * isn't taken at its word. The return codes are 0 when enough levels are found, 1 when there are
 * too few and 2 for options it refuses.
 */
#include "app/LevelGenerate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LevelTools.h"
#include "support/TempDir.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::app {
namespace {

TEST(LevelGenerate, AddsLevelsTheSolverProvesWithTheirParAfterTheCatalogue) {
    testsupport::TempDir dir;
    std::ostringstream out, err;
    // An existing level keeps its id; the found ones follow it.
    std::ofstream(dir / "grid.txt") << "# # # # #\n# P2 - E1 #\n# # # # #";
    // The unnamed stream above is closed at the end of its own statement, so the import reads the
    // whole grid.
    ASSERT_EQ(ImportLevel(dir.path(), dir / "grid.txt", out, err), 0) << err.str();

    GenerateCommand command;
    command.minPar = 4;
    command.count = 2;
    command.seed = 3;
    ASSERT_EQ(GenerateLevels(dir.path(), command, out, err), 0) << err.str();
    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_TRUE(loaded.database) << loaded.problems.front();
    ASSERT_EQ(loaded.database->levels.size(), 3u);
    // The imported level has id 1 and is won by one swipe, so the minimum par of 4 is checked on
    // the two new ones.
    for (int id : {2, 3}) {
        const auto level = std::static_pointer_cast<TilemapData>(loaded.database->GetLevelCustom(id));
        ASSERT_TRUE(level) << "level " << id;
        ASSERT_TRUE(level->par);
        EXPECT_GE(*level->par, 4);
    }

    SolveCommand solve;
    solve.all = true;
    solve.seeds = 4;
    std::ostringstream solved;
    // Solving fails on a level without a win or with a recorded par that differs from the one
    // found, so 0 confirms both for the new levels.
    EXPECT_EQ(SolveLevels(dir.path(), solve, solved, err), 0) << solved.str() << err.str();
}

TEST(LevelGenerate, ALevelThatTakesATutorialIdIsTurnedToStartAsItsHintShows) {
    // A fresh catalogue's levels 1 and 2 show "swipe right" and "swipe left" until that swipe.
    testsupport::TempDir dir;
    std::ostringstream out, err;
    GenerateCommand command;
    command.minPar = 3;
    command.count = 2;
    command.seed = 5;
    command.seeds = 4;
    ASSERT_EQ(GenerateLevels(dir.path(), command, out, err), 0) << err.str();
    SolveCommand solve;
    solve.all = true;
    solve.json = true;
    solve.seeds = 4;
    std::ostringstream solved;
    ASSERT_EQ(SolveLevels(dir.path(), solve, solved, err), 0) << solved.str() << err.str();
    // One JSON line for each level in order of id, so the first line is level 1 and the second
    // level 2.
    std::istringstream lines(solved.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["moves"].get<std::string>().front(), 'R') << out.str();
    EXPECT_EQ(nlohmann::json::parse(second)["moves"].get<std::string>().front(), 'L') << out.str();
}

TEST(LevelGenerate, RefusesUnknownMechanicsAndSaysWhenItFindsTooFew) {
    testsupport::TempDir dir;
    std::ostringstream out, err;
    GenerateCommand command;
    command.mechanics = "walls,lava";
    EXPECT_EQ(GenerateLevels(dir.path(), command, out, err), 2);
    EXPECT_NE(err.str().find("unknown mechanic \"lava\""), std::string::npos) << err.str();

    // Emptied before the next call, so an earlier message can't satisfy the next search. The
    // command itself is kept, and each step builds on the options set before it.
    err.str("");
    command.mechanics = "walls";
    command.minPar = 11;
    command.maxMoves = 10;
    EXPECT_EQ(GenerateLevels(dir.path(), command, out, err), 2);
    EXPECT_NE(err.str().find("--min-par 11 is above --max-moves 10"), std::string::npos) << err.str();

    err.str("");
    command.minPar = 10;
    command.tries = 3;
    EXPECT_EQ(GenerateLevels(dir.path(), command, out, err), 1);
    EXPECT_NE(err.str().find("0 of 1 levels found"), std::string::npos) << err.str();
    // Neither the refused calls nor the search that found nothing may start a catalogue.
    EXPECT_FALSE(std::filesystem::exists(dir / "catalogue.json"));

    err.str("");
    command.tier = "expert";
    command.maxMoves = 8;
    EXPECT_EQ(GenerateLevels(dir.path(), command, out, err), 2);
    EXPECT_NE(err.str().find("beyond --max-moves 8"), std::string::npos) << err.str();
    command.tier = "heroic";
    EXPECT_EQ(GenerateLevels(dir.path(), command, out, err), 2);
}

}  // namespace
}  // namespace Quillmarch::app
