/*
 * Checks the rule model on small pictured levels, and the headless game against the same
 * expectations. The table test carries a board through ApplyMove letter by letter, prints the
 * final position as text, then plays the same letters in a game started from the same level
 * record. Two further tests cover moves the model does not vouch for and a board that never comes
 * to rest.
 */
#include "rules/ApplyMove.h"

#include <gtest/gtest.h>

#include "sim/HeadlessGame.h"
#include "support/LevelPicture.h"
#include "support/ModelPosition.h"

namespace Quillmarch::rules {
namespace {

using testsupport::PictureLevel;

struct Case {
    const char* what;
    // Spaces part the cells and line breaks the rows; positions read x,y with the first row as y =
    // 0. The booster case ends at "2,2x2": third column, third row, two soldiers.
    const char* picture;
    const char* moves;
    // The model's position after the moves, as the game's must be too.
    const char* after;
    bool exact = true;
};

// Each case is played in the model and in the game: both must stand as `after` says.
TEST(ApplyMove, PlaysTheGamesRulesAsTheGameDoes) {
    // Order shows in the numbers: with three soldiers and a mine of two, doubling first gives 3 *
    // 2 - 2 = 4, while the mine first gives (3 - 2) * 2 = 2.
    const Case cases[] = {
        {"an army merging in its first step lets the one after it in the list stand", "P1 P2 -  P3 #", "R",
         "going armies: 1,0x3 3,0x3 enemies: 9,9x1 power-ups: spent:"},
        {"a row slid against a wall gathers into its front army", "-  P2 -  P1 #", "R",
         "going armies: 3,0x3 enemies: 9,9x1 power-ups: spent:"},
        {"a power-up one cell beyond a mine is collected before the mine goes off", "P3 M2 D  -  #", "R",
         "going armies: 3,0x4 enemies: 9,9x1 power-ups: spent: 1,0"},
        {"two cells beyond, the mine goes off first", "P3 M2 -  D  #", "R",
         "going armies: 3,0x2 enemies: 9,9x1 power-ups: spent: 1,0"},
        {"the larger army wins with the difference and goes on", "P5 -  E2 -  #", "R",
         "going armies: 3,0x3 enemies: 9,9x1 power-ups: spent:"},
        {"the smaller army is wiped out and leaves the enemy the difference", "P1 E3 -  -  #\nP1 #", "R",
         "going armies: 0,1x1 enemies: 1,0x2 9,9x1 power-ups: spent:"},
        {"equal armies wipe each other out", "P3 -  E3 -  #\nP1 #", "R",
         "going armies: 0,1x1 enemies: 9,9x1 power-ups: spent:"},
        {"a booster sends its army on, round the corner", "P2 -  v\n#  #  -\n#  #  -\n#  #  #", "R",
         "going armies: 2,2x2 enemies: 9,9x1 power-ups: spent:"},
        {"a sticky tile stops an army and hides the enemy beyond it", "P2 *  E1 #", "R",
         "going armies: 1,0x2 enemies: 2,0x1 9,9x1 power-ups: spent:"},
        {"a starting army sets off the mine it stands on before the first swipe", "M2P3 #\n-  -", "R",
         "going armies: 0,0x1 enemies: 9,9x1 power-ups: spent: 0,0"},
        {"beating the last enemy wins", "P4 -  E3", "R", "won"},
        {"losing the last army loses", "P2 -  E3\nE1", "R", "lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TilemapData level = PictureLevel(c.picture);
        // An enemy out of every army's way keeps the level going.
        if (std::string(c.after) != "won" && std::string(c.after) != "lost") {
            // Shows up as "9,9x1" in the expected texts. The winning case has to go without it, as
            // an enemy left standing would prevent the win.
            level.UpdateTile(9, 9, {TileType::Tile, 0}, {TileObjectType::Enemy, 1});
        }
        Board board = StartBoard(level);
        MoveResult result;
        for (const char letter : std::string(c.moves)) {
            // Each move starts from the board the last one left. The checks look at the final
            // result alone, so `moves` needs at least one letter, and each must be a valid move.
            result = ApplyMove(board, *MoveFromLetter(letter));
            board = result.board;
        }
        // A decided position is printed as its outcome alone, "won" or "lost".
        const bool decided = result.outcome != Outcome::Going;
        EXPECT_EQ(testsupport::ModelPosition(result.board, result.outcome).Text(decided), c.after);
        EXPECT_EQ(result.exact, c.exact);

        std::string problem;
        auto game = testsupport::StartRecord(level, problem);
        ASSERT_TRUE(game) << problem;
        for (const char letter : std::string(c.moves)) {
            ASSERT_TRUE(game->Move(letter));
            game->StepUntilSettled();
        }
        EXPECT_EQ(testsupport::GamePosition(*game).Text(decided), c.after) << "in the game";
    }
}

TEST(ApplyMove, CallsAMoveNearAMovingBladeInexact) {
    const Board board = StartBoard(PictureLevel("P2 -  -  #\nS1 -  S1 E1"));
    const MoveResult near = ApplyMove(board, Move::Right);
    EXPECT_FALSE(near.exact);
    EXPECT_STREQ(near.inexactBecause, "a blade or obstacle near an army");
    // The same army and swipe, but the blade's row now lies five rows below the army instead of
    // one.
    const Board far =
        StartBoard(PictureLevel("P2 -  -  #\n-  -  -  -\n-  -  -  -\n-  -  -  -\n-  E1 -  -\nS1 -  S1 -"));
    EXPECT_TRUE(ApplyMove(far, Move::Right).exact);
}

TEST(ApplyMove, BoostersThatRelaunchForEverNeverSettle) {
    // The boosters in columns 1 and 3 face each other and send the army back and forth. The enemy
    // in the row below is never met, so the level stays undecided.
    const MoveResult r = ApplyMove(StartBoard(PictureLevel("P2 >  -  <\nE1")), Move::Right);
    EXPECT_FALSE(r.settles);
    EXPECT_EQ(r.outcome, Outcome::Going);
}

}  // namespace
}  // namespace Quillmarch::rules
