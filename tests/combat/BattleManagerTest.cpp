/*
 * Tests battles in two ways. Some draw a one-row level, swipe the army into the enemy and compare
 * what is left once the game settles; the others start battles by hand through the bus and step
 * frame by frame, reading shots from the soldier counts and asking the manager which battles it
 * still holds. The first kind fixes the outcome, the second the timing and the game states in
 * which a battle may start.
 */
#include "combat/BattleManager.h"

#include <gtest/gtest.h>

#include <tuple>

#include "player/PlayerController.h"
#include "support/PlayFixture.h"

namespace Quillmarch {
namespace {

using Strings = std::vector<std::string>;

TEST(BattleManager, TheLargerArmyKeepsTheDifferenceAndEqualArmiesFallTogether) {
    struct Case {
        int player;
        int enemy;
        // Each entry reads column,row:soldiers.
        Strings armies;
        Strings enemies;
        GameState end;
    };
    // The enemy stands at column 2. A winning army runs on to column 3, the last cell before the
    // wall, while a winning enemy stays where it was. Equal armies count as a loss, because no
    // player army is left.
    const Case cases[] = {
        {5, 2, {"3,0:3"}, {}, GameState::GameEndedVictory}, {1, 1, {}, {}, GameState::GameEndedLost},
        {3, 3, {}, {}, GameState::GameEndedLost},           {1, 3, {}, {"2,0:2"}, GameState::GameEndedLost},
        {2, 1, {"3,0:1"}, {}, GameState::GameEndedVictory},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.player) + " against " + std::to_string(c.enemy);
        testsupport::PlayFixture game;
        ASSERT_EQ(game.Play("P" + std::to_string(c.player) + " - E" + std::to_string(c.enemy) + " - #"), "") << what;
        game.Swipe('R');
        ASSERT_TRUE(game.Settle()) << what;
        EXPECT_EQ(game.Armies(), c.armies) << what;
        EXPECT_EQ(game.Enemies(), c.enemies) << what;
        EXPECT_EQ(game.state(), c.end) << what;
    }
}

// An army doubled past its bodies fights with its reserve behind it: the reserve falls first, the
// crowd stays full, and the outcome is the one the counts give.
TEST(BattleManager, AnArmyWithAReserveFightsToTheOutcomeItsCountGives) {
    // The 5 soldiers are doubled to 10 on the way. Against 7 that leaves 3, which run on to column
    // 4; against 12 it leaves 2 enemies at column 3.
    for (const auto& [enemy, armies, enemies] :
         {std::tuple{7, Strings{"4,0:3"}, Strings{}}, std::tuple{12, Strings{}, Strings{"3,0:2"}}}) {
        SCOPED_TRACE(enemy);
        testsupport::PlayFixture game;
        ASSERT_EQ(game.Play("P5 D - E" + std::to_string(enemy) + " - #"), "");
        PlayerController& players = game.Find<PlayerController>();
        // Set before the swipe, since the doubling happens during the move: 6 soldiers get bodies
        // and the other 4 form the reserve.
        players.maxSoldierBodies = 6;
        game.Swipe('R');
        ASSERT_TRUE(game.Settle());
        EXPECT_EQ(game.Armies(), armies);
        EXPECT_EQ(game.Enemies(), enemies);
    }
}

// Two standing battles, started by hand: walls keep every army where it is.
class BattleManagerTest : public ::testing::Test, protected testsupport::PlayFixture {
protected:
    // Index 0 is the top row, 3 against 1, and index 1 the bottom row, 4 against 2.
    void SetUp() override { ASSERT_EQ(Play("P3 # E1\n# # #\nP4 # E2"), ""); }
    PlayerObject& Army(int i) { return *(*bus().GetPlayerObjectsEvent())[static_cast<std::size_t>(i)]; }
    EnemyObject& Enemy(int i) { return *Find<EnemyController>().Enemies()[static_cast<std::size_t>(i)]; }
    BattleManager& Battles() { return Find<BattleManager>(); }
};

TEST_F(BattleManagerTest, TheFirstShotComesOnceTheBattleDelayHasPassedThenOneShotPerShootingDelay) {
    bus().StartBattleEvent(&Army(1), &Enemy(1));
    const float start = context.clock.time();
    std::vector<float> shots;
    int soldiers = Army(1).GetSoldierCount() + Enemy(1).GetSoldierCount();
    // The limit of one second ends the loop if the shots never come, and the size check below then
    // fails.
    while (shots.size() < 3 && context.clock.time() - start < 1.0f) {
        Step();
        const int now = Army(1).GetSoldierCount() + Enemy(1).GetSoldierCount();
        // A shot is seen as a change in the two counts added together, looked at once a frame.
        if (now != soldiers) shots.push_back(context.clock.time() - start);
        soldiers = now;
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_GE(shots[0], 0.15f);
    // A shot falls on the first frame at or after its due time, so it may be late by less than one
    // frame but never early.
    EXPECT_LT(shots[0], 0.15f + kFrame);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.07f);
        EXPECT_LT(shots[i] - shots[i - 1], 0.07f + kFrame);
    }
    // 4 against 2: the enemy fired first.
    EXPECT_EQ(Army(1).GetSoldierCount(), 2);
    EXPECT_EQ(Enemy(1).GetSoldierCount(), 1);
}

TEST_F(BattleManagerTest, TheBattleAfterOneThatEndsWaitsForTheNextFrame) {
    bus().StartBattleEvent(&Army(0), &Enemy(0));
    bus().StartBattleEvent(&Army(1), &Enemy(1));
    // Held by reference, so the checks after the first enemy falls do not depend on its place in
    // the list.
    EnemyObject& second = Enemy(1);
    ASSERT_TRUE(StepUntil([&] { return Army(1).GetSoldierCount() == 3; }));  // the first shots, in one frame
    // The second battle's next shot is due 5 frames on; 4 frames on the first battle loses its enemy.
    Step(4);
    ASSERT_EQ(second.GetSoldierCount(), 2);
    // The first enemy has a single soldier, so this one hit leaves its battle without an opponent.
    Enemy(0).GetFirstSoldier()->OnDamage();
    Step();
    // The second battle's shot is due in this same frame, but its count stays at 2 because the
    // first battle was removed; the shot falls one step later.
    EXPECT_EQ(Battles().Battles().size(), 1u);
    EXPECT_EQ(second.GetSoldierCount(), 2);
    Step();
    EXPECT_EQ(second.GetSoldierCount(), 1);
}

TEST_F(BattleManagerTest, RequestsOutsidePlayingAndMovingAreIgnored) {
    for (GameState state :
         {GameState::Menu, GameState::Loading, GameState::GameEndedVictory, GameState::GameEndedLost}) {
        bus().SetGameStateEvent(state);
        bus().StartBattleEvent(&Army(0), &Enemy(0));
        EXPECT_TRUE(Battles().Battles().empty()) << static_cast<int>(state);
    }
    // The same pair is accepted now, so the refused requests left nothing behind that blocks it.
    bus().SetGameStateEvent(GameState::Moving);
    bus().StartBattleEvent(&Army(0), &Enemy(0));
    EXPECT_EQ(Battles().Battles().size(), 1u);
}

TEST_F(BattleManagerTest, ARestartDropsTheRunningBattles) {
    bus().StartBattleEvent(&Army(0), &Enemy(0));
    bus().RestartGameEvent();
    EXPECT_TRUE(Battles().Battles().empty());
}

}  // namespace
}  // namespace Quillmarch
