#include "content/undo/UndoController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "sim/HeadlessGame.h"
#include "support/PlayedGame.h"

namespace Quillmarch {
namespace {

// Where a run ended, in what the player sees: the outcome, every army's and enemy's cell and
// soldiers, and the level events reported.
struct Ending {
    std::string outcome;
    std::vector<sim::HeadlessReport::Army> armies;
    std::vector<sim::HeadlessReport::Army> enemies;
    std::vector<std::string> events;
};

std::unique_ptr<sim::HeadlessGame> Played(int level, const std::string& swipes) {
    sim::HeadlessGame::Settings settings;
    settings.level = level;
    settings.swipes = swipes;
    return testsupport::PlayedGame(settings);
}

Ending EndOf(sim::HeadlessGame& game) {
    const sim::HeadlessReport report = game.Report();
    Ending end{report.outcome, report.armies, report.enemies, {}};
    for (const auto& line : report.analytics) {
        end.events.push_back(nlohmann::json::parse(line, nullptr, false).value("event", ""));
    }
    return end;
}

const UndoController& Undo(sim::HeadlessGame& game) {
    return *game.Engine().scenes().current()->FindComponent<UndoController>();
}

struct Case {
    int level;
    const char* solution;
    const char* withUndo;
    bool lost = false;
};

// A wrong swipe taken back, anywhere in a solution, and a losing one taken back after the loss,
// on boards with power-ups, mines, blades and moving obstacles: play then goes on exactly as the
// solution alone, in cells and soldiers. The undo itself is no level event; the loss was one.
TEST(UndoController, TakenBackSwipesLeaveTheSolutionAsItWas) {
    const Case cases[] = {
        {5, "RD", "DzRD"},                 // back to the level's start
        {20, "RURDL", "RURLzDL"},          // power-ups
        {37, "DRDL", "RzDRDL"},            // mines
        {41, "DRU", "DLzRU"},              // blades
        {46, "RD", "RLzD"},                // moving obstacles
        {24, "RLURDL", "RUzLURDL", true},  // a loss taken back
        {41, "DRU", "RzDRU", true},        // a loss to a blade taken back
        {5, "RD", "RLzzRD"},               // two in a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.withUndo);
        auto alone = Played(c.level, c.solution);
        auto undone = Played(c.level, c.withUndo);
        ASSERT_TRUE(alone && undone);
        const Ending a = EndOf(*alone);
        const Ending b = EndOf(*undone);
        EXPECT_EQ(a.outcome, "won");
        EXPECT_EQ(b.outcome, a.outcome);
        EXPECT_EQ(b.armies, a.armies);
        EXPECT_EQ(b.enemies, a.enemies);
        std::vector<std::string> events = a.events;
        if (c.lost) events.insert(events.begin() + 1, "level_failed");
        EXPECT_EQ(b.events, events);
    }
}

TEST(UndoController, CountsMovesAndUndosAndKeepsAWin) {
    auto game = Played(5, "RLzzRD");
    ASSERT_TRUE(game);
    EXPECT_EQ(Undo(*game).Moves(), 2);
    EXPECT_EQ(Undo(*game).Undos(), 2);
    // Nothing to take back at the start, and a won level stays won.
    auto won = Played(5, "zRDz");
    ASSERT_TRUE(won);
    EXPECT_EQ(won->Report().outcome, "won");
    EXPECT_EQ(Undo(*won).Moves(), 2);
    EXPECT_EQ(Undo(*won).Undos(), 0);
}

// Pressed while the armies slide, the undo waits for them to stop, then takes that swipe back.
TEST(UndoController, PressedDuringAMoveWaitsForTheArmiesToStop) {
    sim::HeadlessGame::Settings settings;
    settings.level = 5;
    settings.quiet = true;
    std::string problem;
    auto game = sim::HeadlessGame::Start(settings, problem);
    ASSERT_TRUE(game) << problem;
    const auto start = game->State().armies;
    ASSERT_TRUE(game->Move('R', 5));
    auto* undo = game->Engine().scenes().current()->FindComponent<UndoController>();
    ASSERT_EQ(game->State().state, GameState::Moving);
    undo->OnUndoPressed();
    EXPECT_TRUE(undo->Pending());
    ASSERT_TRUE(game->StepUntilSettled());
    game->Wait(0.1f);
    EXPECT_FALSE(undo->Pending());
    EXPECT_EQ(undo->Moves(), 0);
    EXPECT_EQ(game->State().armies, start);
}

}  // namespace
}  // namespace Quillmarch
