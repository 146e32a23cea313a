/*
 * Plays whole levels drawn as text and checks where the armies end up after swipes. In a picture,
 * cells are separated by spaces and rows by line breaks. A letter with a number, as in P2 or E1,
 * places an army or enemy with that many soldiers. Results read "column,row:soldiers", counted
 * from 0 at the top left. A swipe puts the game into the Moving state, and Settle then steps until
 * the moves and battles are over, so results are read after it.
 */
#include "player/PlayerMovement.h"

#include <gtest/gtest.h>

#include "support/PlayFixture.h"

namespace Quillmarch {
namespace {

using Strings = std::vector<std::string>;

class PlayerMovementTest : public ::testing::Test, protected testsupport::PlayFixture {
protected:
    // Needs at least one army in the level. The reference holds only as long as that army does, so
    // it should be fetched again after a merge or restart.
    PlayerObject& FirstArmy() { return *bus().GetPlayerObjectsEvent()->front(); }
};

TEST_F(PlayerMovementTest, AnArmyAcceleratesToCruisingSpeedAndIsPlacedExactlyOnItsTarget) {
    ASSERT_EQ(Play("P1 - - - - - - - - #"), "");
    PlayerObject& army = FirstArmy();
    engine::Transform& center = *army.PlayerCenter();
    sim::QueueSwipe(context.input, context.screen, {1, 0});
    Step();  // the press
    std::vector<float> speeds;
    float x = center.position().x;
    for (int i = 0; i < 7; ++i) {
        Step();  // the first of these is the swipe's frame, which already holds the first step
        speeds.push_back((center.position().x - x) / kFrame);
        x = center.position().x;
    }
    // The speed grows by 10/6 per step and reaches 10 on the sixth, then stays there. In the
    // second step, for example, the army covers 20/6 times the frame time.
    const float expected[] = {10.0f / 6, 20.0f / 6, 5, 40.0f / 6, 50.0f / 6, 10, 10};
    for (std::size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-3f) << "step " << i;
    EXPECT_EQ(army.State(), PlayerStates::Moving);

    ASSERT_TRUE(Settle());
    const engine::Vec3 target = army.Tile()->WorldPosition();
    EXPECT_EQ(Cell(army.Tile()), "8,0");
    // Compared for exact equality because the army is put on the target at the end. Leftover error
    // from summing the steps would otherwise build up over several moves.
    EXPECT_EQ(center.position().x, target.x);
    EXPECT_EQ(center.position().z, target.z);
    EXPECT_EQ(army.State(), PlayerStates::Idle);
    EXPECT_EQ(context.vibration.requested(), std::vector<int>{50});
}

TEST_F(PlayerMovementTest, TileKindsDecideWhereAnArmyStops) {
    struct Case {
        const char* what;
        const char* picture;
        const char* swipes;
        Strings cells;
    };
    // The map is 10 by 10 whatever the picture's size, and cells left out of the picture are empty
    // ones that armies can cross. That is why the second case ends at column 9 and the third,
    // going down, at row 9.
    const Case cases[] = {
        {"a wall stops it in front", "P2 - - # -", "R", {"2,0"}},
        {"the map edge stops it", "- - - - - - - - - P2", "R", {"9,0"}},
        {"empty cells belong to the map", "P2 - #\n- - -", "D", {"0,9"}},
        {"minefield, sawblade and empty cells are crossed", "P9 M1 S7 . - #", "R", {"4,0"}},
        {"it stops on the first sticky tile", "P2 - * - * -", "R", {"2,0"}},
        {"and leaves it with the next swipe", "P2 - * - * -", "RR", {"4,0"}},
        {"a booster sends it on in its own direction", "P2 - v -\n- - - -\n# # # #", "R", {"2,1"}},
        {"a booster pointing into a wall keeps it", "# # # -\nP2 - ^ -", "R", {"2,1"}},
        {"an army on a booster leaves it normally", "# - -\n- >P2 -\n# - #", "U", {"1,0"}},
        {"swiping up leads to lower rows", "-\n-\nP1", "U", {"0,0"}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so that no army, state or queued input carries over from the
        // one before.
        PlayFixture game;
        ASSERT_EQ(game.Play(c.picture), "") << c.what;
        for (const char* s = c.swipes; *s; ++s) {
            game.Swipe(*s);
            // Each swipe must settle before the next one, since a direction given while armies
            // move is ignored.
            ASSERT_TRUE(game.Settle()) << c.what;
        }
        EXPECT_EQ(game.Cells(), c.cells) << c.what;
        EXPECT_EQ(game.state(), GameState::Playing) << c.what;
    }
}

TEST_F(PlayerMovementTest, AnArmyThatCannotMoveStaysOutOfTheMoveAndDoesNotVibrate) {
    ASSERT_EQ(Play("# P2 #\n- - -"), "");
    Swipe('R');
    EXPECT_EQ(state(), GameState::Playing);
    // With walls on both sides the target is the army's own cell, so it is never added to the
    // moving list and the state does not leave Playing.
    EXPECT_TRUE(Find<PlayerMovement>().MovingPlayers().empty());
    EXPECT_TRUE(context.vibration.requested().empty());
    EXPECT_EQ(Armies(), (Strings{"1,0:2"}));
}

TEST_F(PlayerMovementTest, ARowOfArmiesSlidingToAWallGathersIntoTheFrontOne) {
    ASSERT_EQ(Play("P1 - P2 - P3 - - #"), "");
    Swipe('R');
    ASSERT_TRUE(Settle());
    // The front army stops at column 6, before the wall at 7. The two behind run into it, which
    // gives 1 + 2 + 3 = 6 soldiers.
    EXPECT_EQ(Armies(), (Strings{"6,0:6"}));
    EXPECT_EQ(state(), GameState::Playing);
}

TEST_F(PlayerMovementTest, TheArmyAfterOneThatMergedAtOnceIsNotMovedByThatSwipe) {
    ASSERT_EQ(Play("P1 P2 - - #"), "");
    Swipe('R');
    ASSERT_TRUE(Settle());
    // The first army merges into its neighbour at column 1 straight away, and the merged army of 3
    // stays there for this swipe. It takes the second swipe to bring it to column 3.
    EXPECT_EQ(Armies(), (Strings{"1,0:3"}));
    Swipe('R');
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Armies(), (Strings{"3,0:3"}));
}

TEST_F(PlayerMovementTest, ADirectionWhileMovingDoesNothing) {
    ASSERT_EQ(Play("-\nP1"), "");
    Swipe('R');
    ASSERT_EQ(state(), GameState::Moving);
    // Sent on the bus directly, past the swipe input, so the movement code itself has to refuse
    // it. Had it been obeyed, the army would not have finished in row 1.
    bus().MoveAllInDirectionEvent({0, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Armies(), (Strings{"9,1:1"}));
}

TEST_F(PlayerMovementTest, AnEnemyAheadHaltsTheArmyForOneBattleAfterWhichItGoesOn) {
    ASSERT_EQ(Play("P3 - - E1 - #"), "");
    Swipe('R');
    PlayerObject& army = FirstArmy();
    ASSERT_TRUE(StepUntil([&] { return !Find<BattleManager>().Battles().empty(); }));
    // The object ray reached the enemy's collider: the army stops at once, short of the enemy.
    const float halted = army.PlayerCenter()->position().x;
    Step(3);
    // Must stay exactly equal while the battle runs. Its count of 1 also shows that the same enemy
    // does not start a second battle on later frames.
    EXPECT_EQ(army.PlayerCenter()->position().x, halted);
    EXPECT_EQ(Find<BattleManager>().Battles().size(), 1u);
    EXPECT_EQ(state(), GameState::Moving);

    ASSERT_TRUE(Settle());
    // One soldier is lost against the single enemy, 3 - 1 = 2, and the army then finishes its
    // slide to column 4. With no enemy left the game ends in victory.
    EXPECT_EQ(Armies(), (Strings{"4,0:2"}));
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(state(), GameState::GameEndedVictory);
}

TEST_F(PlayerMovementTest, APowerUpAheadIsCollectedOnTheWay) {
    ASSERT_EQ(Play("P2 - A3 - #\n- E1 - - -"), "");
    Swipe('R');
    ASSERT_TRUE(Settle());
    // The power-up at column 2 adds its 3 soldiers to the 2 without ending the slide, which runs
    // on to column 3 before the wall.
    EXPECT_EQ(Armies(), (Strings{"3,0:5"}));
}

TEST_F(PlayerMovementTest, NothingBeyondAStickyTargetIsSeen) {
    ASSERT_EQ(Play("P2 - * E1 -"), "");
    Swipe('R');
    ASSERT_TRUE(Settle());
    // The enemy stands right behind the sticky tile, but the army looks ahead no further than its
    // target. Otherwise a battle would start and change both counts.
    EXPECT_EQ(Armies(), (Strings{"2,0:2"}));
    EXPECT_EQ(Enemies(), (Strings{"3,0:1"}));
}

TEST_F(PlayerMovementTest, ARestartStopsEveryMove) {
    ASSERT_EQ(Play("P1 - - - - - - #"), "");
    Swipe('R');
    ASSERT_EQ(state(), GameState::Moving);
    bus().RestartGameEvent();
    EXPECT_TRUE(Find<PlayerMovement>().MovingPlayers().empty());
    EXPECT_EQ(state(), GameState::Playing);
    // Runs on after the restart to show that no leftover move drags the new army away from column
    // 0.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Armies(), (Strings{"0,0:1"}));
}

}  // namespace
}  // namespace Quillmarch
