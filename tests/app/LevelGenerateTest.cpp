#include "app/LevelGenerate.h"

#include <gtest/gtest.h>

#include <fstream>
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
    ASSERT_EQ(ImportLevel(dir.path(), dir / "grid.txt", out, err), 0) << err.str();

    GenerateCommand command;
    command.minPar = 4;
    command.count = 2;
    command.seed = 3;
    ASSERT_EQ(GenerateLevels(dir.path(), command, out, err), 0) << err.str();
    const LoadedCatalogue loaded = LoadCatalogue(dir.path());
    ASSERT_TRUE(loaded.database) << loaded.problems.front();
    ASSERT_EQ(loaded.database->levels.size(), 3u);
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
    EXPECT_EQ(SolveLevels(dir.path(), solve, solved, err), 0) << solved.str() << err.str();
}

TEST(LevelGenerate, RefusesUnknownMechanicsAndSaysWhenItFindsTooFew) {
    testsupport::TempDir dir;
    std::ostringstream out, err;
    GenerateCommand command;
    command.mechanics = "walls,lava";
    EXPECT_EQ(GenerateLevels(dir.path(), command, out, err), 2);
    EXPECT_NE(err.str().find("unknown mechanic \"lava\""), std::string::npos) << err.str();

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
    EXPECT_FALSE(std::filesystem::exists(dir / "catalogue.json"));
}

}  // namespace
}  // namespace Quillmarch::app
