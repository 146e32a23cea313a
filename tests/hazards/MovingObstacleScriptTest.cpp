/*
 * Runs one obstacle without a level and samples where its graphics child is against where it says
 * it is heading. The graphics do the travelling, so positions are read from that child. The first
 * leg starts wherever the part stands and ends at the first position, and after that the obstacle
 * shuttles between its two ends. Ends passed to Init before the first frame replace the built-in
 * ones.
 */
#include "hazards/MovingObstacleScript.h"

#include <gtest/gtest.h>

#include "support/VecNear.h"

#include "content/templates/HazardTemplates.h"
#include "content/templates/TileTemplates.h"
#include "engine/scene/Scene.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

class MovingObstacleScriptTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    // No frame is stepped here, which leaves each test free to call Init before the obstacle
    // starts.
    MovingObstacleScriptTest() {
        content::RegisterTileTemplates(context.templates);
        obstacle = scene().Instantiate(content::kMovingObstacleTemplate)->GetComponent<MovingObstacleScript>();
    }
    engine::Vec3 Position() const { return obstacle->graphics->transform().position(); }
    // Each leg, as (where it heads, where the part is once it has had its second).
    std::vector<std::pair<engine::Vec3, engine::Vec3>> Legs(int count) {
        std::vector<std::pair<engine::Vec3, engine::Vec3>> out;
        for (int i = 0; i < count; ++i) {
            // The target has to be read before stepping, because it changes to the other end once
            // the leg is over.
            const engine::Vec3 target = obstacle->TargetPosition();
            Step(60);
            out.emplace_back(target, Position());
        }
        return out;
    }

    MovingObstacleScript* obstacle = nullptr;
};

TEST_F(MovingObstacleScriptTest, LeftAloneItRunsBetweenItsFixedEndsASecondALeg) {
    Step();  // its first frame
    ASSERT_TRUE(obstacle->graphics);
    EXPECT_EQ(obstacle->graphics.Get(), obstacle->gameObject().FindChild("Graphics"));
    EXPECT_TRUE(obstacle->IsActive());
    const engine::Vec3 first{-3, 0, 0.5f};
    const engine::Vec3 second{3, 0, 0.5f};
    const auto legs = Legs(3);
    const engine::Vec3 expected[] = {first, second, first};
    for (std::size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(legs[i].first == expected[i]);
        // The first frame was already played, so each sample falls about a frame into the next
        // leg. Easing makes that a shift of roughly 0.004 over 6 units, well inside the tolerance.
        EXPECT_TRUE(testsupport::VecNear(legs[i].second, expected[i], 0.02f));
    }
}

TEST_F(MovingObstacleScriptTest, EndsGivenBeforeItsFirstFrameAreKept) {
    const engine::Vec3 a{1, 0, -2};
    const engine::Vec3 b{1, 0, 2};
    obstacle->Init(a, b);
    Step();
    EXPECT_TRUE(obstacle->FirstPosition() == a);
    EXPECT_TRUE(obstacle->SecondPosition() == b);
    // Halfway through the first leg, from where the part stood, in-out-sine is halfway there.
    Step(29);
    EXPECT_TRUE(testsupport::VecNear(Position(), {0.5f, 0, -1}, 0.02f));
    // The opening Step counts towards the leg: 1 + 29 + 30 makes the 60 frames of one second.
    Step(30);
    EXPECT_TRUE(testsupport::VecNear(Position(), a, 0.02f));
    Step(60);
    EXPECT_TRUE(testsupport::VecNear(Position(), b, 0.02f));
}

}  // namespace
}  // namespace Quillmarch
