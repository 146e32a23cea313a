/*
 * Checks that a headless game plays the same however it is driven: by a whole script, move by
 * move, or beside another game on a second thread. Scripted and MoveByMove each turn a run into
 * text, the report followed by the frame trace, so that comparing two runs is comparing two
 * strings. Further tests read the board through State, play a level held in memory, and cover
 * refused moves and unknown levels.
 */
#include "sim/HeadlessGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "support/ShippedSolutions.h"
#include "tilemap/LevelNotation.h"

namespace Quillmarch::sim {
namespace {

// A finished run, as text: the report without its wall-clock stamps, then the frame trace.
struct Played {
    // Empty when the run went through; if the game could not start, `text` stays empty too, so
    // callers check this as well.
    std::string problem;
    std::string text;
};

// Only quoted `time` values are replaced, since they differ from run to run; numeric times stay in
// the comparison.
std::string Normalised(const HeadlessReport& report) {
    return std::regex_replace(ReportToJson(report), std::regex(R"("time": "[^"]*")"), R"("time": "-")");
}

HeadlessGame::Settings Level(int id, std::string swipes) {
    HeadlessGame::Settings settings;
    settings.level = id;
    settings.swipes = std::move(swipes);
    settings.quiet = true;
    return settings;
}

// The runner's way: the whole script of swipes, each as soon as the game takes it.
Played Scripted(HeadlessGame::Settings settings) {
    // Declared before the game, so it is destroyed after it and the pointer in the settings stays
    // valid for the game's whole life. The settings are a copy, so the caller's never point here.
    PlayTrace trace;
    settings.trace = &trace;
    Played run;
    auto game = HeadlessGame::Start(settings, run.problem);
    if (!game) return run;
    game->Play();
    run.text = Normalised(game->Report()) + trace.Text();
    return run;
}

// A solver's way: one move after the other, then waiting for the game to settle.
Played MoveByMove(HeadlessGame::Settings settings) {
    PlayTrace trace;
    settings.trace = &trace;
    const std::string swipes = settings.swipes;
    // The swipes are copied out first and then cleared, otherwise the game would also hold them as
    // its script.
    settings.swipes.clear();
    Played run;
    auto game = HeadlessGame::Start(settings, run.problem);
    if (!game) return run;
    for (const char letter : swipes) {
        if (!game->Move(letter)) run.problem += std::string("move ") + letter + " refused; ";
    }
    // The last move still has to play out, or the trace would end earlier than the scripted one.
    if (!game->StepUntilSettled()) run.problem += "the game did not settle";
    run.text = Normalised(game->Report()) + trace.Text();
    return run;
}

// Every third shipped level with its documented solution: each run ends decided.
TEST(HeadlessGame, MovesOneAtATimePlayFrameForFrameAsTheScriptDoes) {
    const auto solutions = testsupport::DocumentedSolutions();
    ASSERT_GE(solutions.size(), 12u);
    for (std::size_t i = 0; i < solutions.size(); i += 3) {
        const auto& [id, swipes] = solutions[i];
        const Played scripted = Scripted(Level(id, swipes));
        const Played stepped = MoveByMove(Level(id, swipes));
        ASSERT_EQ(scripted.problem, "") << id;
        EXPECT_EQ(stepped.problem, "") << id;
        EXPECT_EQ(stepped.text, scripted.text) << "level " << id << " " << swipes;
    }
}

TEST(HeadlessGame, TwoGamesOnTwoThreadsEachPlayAsTheyDoAlone) {
    const auto solutions = testsupport::DocumentedSolutions();
    ASSERT_GE(solutions.size(), 12u);
    const auto first = Level(solutions[8].first, solutions[8].second);
    const auto second = Level(solutions[11].first, solutions[11].second + "LD");
    const Played firstAlone = Scripted(first);
    const Played secondAlone = Scripted(second);
    ASSERT_EQ(firstAlone.problem + secondAlone.problem, "");
    // If both runs gave the same text, a mix-up between the threads could pass unnoticed.
    ASSERT_NE(firstAlone.text, secondAlone.text);

    Played firstBeside, secondBeside;
    std::thread a([&] { firstBeside = Scripted(first); });
    std::thread b([&] { secondBeside = MoveByMove(second); });
    a.join();
    b.join();
    EXPECT_EQ(firstBeside.text, firstAlone.text);
    // The second thread played move by move, so it is compared with a run driven the same way and
    // not with secondAlone.
    EXPECT_EQ(secondBeside.text, MoveByMove(second).text);
}

TEST(HeadlessGame, PlaysALevelRecordHeldInMemoryAndShowsItsCells) {
    HeadlessGame::Settings settings;
    settings.quiet = true;
    TilemapData level;
    level.EnsureInitialized();
    std::string problem;
    ASSERT_TRUE(ReadLevelGrid("# P3 > MA2 E2 - #", level, problem)) << problem;
    level.id = 7;
    settings.game.levelRecord = level;
    auto game = HeadlessGame::Start(settings, problem);
    ASSERT_NE(game, nullptr) << problem;

    GameView view = game->State();
    EXPECT_EQ(view.state, GameState::Playing);
    EXPECT_EQ(view.level, 7);
    EXPECT_EQ(view.playerCount, 1);
    EXPECT_EQ(view.enemyCount, 1);
    // Captures `view` by reference and returns a copy of the cell; a position not in the view
    // gives a default cell, which fails the comparisons below.
    const auto at = [&](int x) {
        for (const CellView& c : view.cells) {
            if (c.x == x && c.y == 0) return c;
        }
        return CellView{};
    };
    EXPECT_EQ(at(0).type, TileType::Wall);
    EXPECT_EQ(at(1), (CellView{1, 0, TileType::Tile, 0, Occupant::Army, 3}));
    EXPECT_EQ(at(2), (CellView{2, 0, TileType::Booster, 1}));
    // One cell can be both tile and holder: a minefield with a power-up of 2 on it.
    EXPECT_EQ(at(3), (CellView{3, 0, TileType::Minefield, 1, Occupant::PowerUp, 2}));
    EXPECT_EQ(at(4), (CellView{4, 0, TileType::Tile, 0, Occupant::Enemy, 2}));

    EXPECT_FALSE(game->Move('X'));
    EXPECT_EQ(game->State().time, view.time);  // no frame ran
    ASSERT_TRUE(game->Move('R'));
    ASSERT_TRUE(game->StepUntilSettled());
    view = game->State();
    EXPECT_EQ(view.swipes, 1);
    EXPECT_EQ(view.state, GameState::GameEndedVictory);
    // The army stops at x = 5, against the wall at 6. Its size is 3 + 2 from the power-up - 1 on
    // the minefield - 2 against the enemy = 2.
    EXPECT_EQ(view.armies, (std::vector<HeadlessReport::Army>{{5, 0, 2}}));
    EXPECT_TRUE(view.enemies.empty());
    EXPECT_FALSE(game->Move('L'));  // a decided game takes no more swipes
}

TEST(HeadlessGame, WaitRunsGameTimeAndAnUnknownLevelIsRefused) {
    std::string problem;
    auto game = HeadlessGame::Start(Level(1, ""), problem);
    ASSERT_NE(game, nullptr) << problem;
    const float before = game->State().time;
    game->Wait(2.0f);
    // Time moves in whole frames, so the wait may be off by up to one frame.
    EXPECT_NEAR(game->State().time - before, 2.0f, 1.0f / 60.0f);

    EXPECT_EQ(HeadlessGame::Start(Level(999, ""), problem), nullptr);
    EXPECT_NE(problem.find("no level with this id"), std::string::npos) << problem;
}

}  // namespace
}  // namespace Quillmarch::sim
