/*
 * Builds whole levels from text whose last line gives an obstacle's two end cells, then looks at
 * what the manager made of them. Cells are written as column and row, and At turns them into the
 * world positions the obstacles are compared with. The tests cover placement, replacement when the
 * level restarts, and contact with a moving army.
 */
#include "hazards/MovingObstacleManager.h"

#include <gtest/gtest.h>

#include "content/templates/HazardTemplates.h"
#include "hazards/MovingObstacleScript.h"
#include "support/PlayFixture.h"

namespace Quillmarch {
namespace {

class MovingObstacleManagerTest : public ::testing::Test, protected testsupport::PlayFixture {
protected:
    engine::Vec3 At(int x, int y) { return bus().GetTileEvent(x, y)->WorldPosition(); }
    const std::vector<engine::Handle<MovingObstacleScript>>& Obstacles() {
        return Find<MovingObstacleManager>().Obstacles();
    }
    PlayerObject& Army(std::size_t i) { return *(*bus().GetPlayerObjectsEvent())[i]; }
};

TEST_F(MovingObstacleManagerTest, PlacesTheLevelsObstaclesOnTheirFirstCellHeadingForTheSecond) {
    ASSERT_EQ(Play("# # # # #\n# P3 - - #\n# - - - #\n# # # # #\nobstacle 1,2 3,2"), "");
    ASSERT_EQ(Obstacles().size(), 1u);
    const MovingObstacleScript& obstacle = *Obstacles()[0];
    EXPECT_TRUE(obstacle.transform().position() == At(1, 2));
    EXPECT_TRUE(obstacle.TargetPosition() == At(3, 2));
    // A leg takes 60 frames, so one more puts the obstacle just past its turn: it already heads
    // for the first cell while its graphics are still within 0.02 of the second.
    Step(61);
    EXPECT_TRUE(obstacle.TargetPosition() == At(1, 2));
    EXPECT_NEAR(obstacle.graphics->transform().position().x, At(3, 2).x, 0.02f);
}

TEST_F(MovingObstacleManagerTest, TheNextLevelClearsTheObstaclesOfTheLastOne) {
    ASSERT_EQ(Play("P3 - - -\n- - - -\nobstacle 0,1 3,1"), "");
    // A copied handle turns null once its obstacle is destroyed, so it can still be asked after
    // the manager's list has been refilled.
    engine::Handle<MovingObstacleScript> first = Obstacles().at(0);
    bus().RestartGameEvent();  // the same level, built again
    Step();
    EXPECT_FALSE(first);
    ASSERT_EQ(Obstacles().size(), 1u);
    EXPECT_TRUE(Obstacles()[0]);
}

TEST_F(MovingObstacleManagerTest, AnObstacleKillsTheSoldiersOfAnArmyInItsWay) {
    // The obstacle runs up and down column 2; the army crosses it along row 2.
    ASSERT_EQ(Play("# # # # # #\n# - - - - #\n# P6 - - - #\n# - - - - #\n# # # # # #\nobstacle 2,1 2,3"), "");
    const MovingObstacleScript& obstacle = *Obstacles().at(0);
    // Swipe as the obstacle comes back through the army's row.
    ASSERT_TRUE(StepUntil([&] {
        // Z falls as the row number grows, so an obstacle heading for row 1 comes up from below.
        // The condition first holds when it is 0.6 short of the army's row.
        return obstacle.TargetPosition() == At(2, 1) && obstacle.graphics->transform().position().z > At(2, 2).z - 0.6f;
    }));
    Swipe('R');
    ASSERT_TRUE(Settle());
    // An army that lost everyone is no longer listed, so Army(0) may be read only when the count
    // is not zero.
    const int left = bus().GetPlayerCountEvent() ? Army(0).GetSoldierCount() : 0;
    EXPECT_LT(left, 6);
}

}  // namespace
}  // namespace Quillmarch
