/*
 * Runs the transform tween helpers through real engine frames and compares the child's transform
 * with hand-worked poses. The fixture puts the child under a parent at x = 10, so a mix-up of
 * world and local space shows as an error of 10. Tests start a tween, run as many 60 fps frames as
 * its duration needs, then read the transform. Callbacks capture test locals by reference, so the
 * frames must run while those locals are alive.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "support/VecNear.h"

#include <cmath>
#include <vector>

#include "engine/services/Random.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class TransformTweensTest : public tweentest::TweenFixture {
protected:
    // The base constructor has already loaded the scene, which CreateObject needs. The scene holds
    // the objects; the fixture keeps plain pointers.
    TransformTweensTest() {
        parent = &scene().CreateObject("Parent");
        parent->transform().setPosition({10, 0, 0});
        child = &scene().CreateObject("Child", parent);
    }
    Transform& t() { return child->transform(); }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTweensTest, MovesInWorldOrLocalSpaceAndOneAxisLeavesTheOthersFree) {
    MoveTo(t(), {12, 0, 3}, 0.5f);
    Frames(30);
    // 0.5 s is 30 frames. World x 12 less the parent's 10 gives local x 2, so both readings
    // describe one pose.
    EXPECT_TRUE(testsupport::VecNear(t().position(), {12, 0, 3}, 1e-4f));
    EXPECT_TRUE(testsupport::VecNear(t().localPosition(), {2, 0, 3}, 1e-4f));

    LocalMoveTo(t(), {0, 1, 0}, 0.5f);
    Frames(30);
    EXPECT_TRUE(testsupport::VecNear(t().position(), {10, 1, 0}, 1e-4f));

    // Two single-axis tweens at once do not undo each other.
    MoveAxisTo(t(), Axis::X, 5, 0.5f);
    LocalMoveAxisTo(t(), Axis::Z, -2, 0.5f);
    Frames(30);
    // X is given in world space and Z in local space. The parent's z is 0, so local -2 is also
    // world -2, while y keeps the 1 left by the previous move.
    EXPECT_TRUE(testsupport::VecNear(t().position(), {5, 1, -2}, 1e-4f));
}

TEST_F(TransformTweensTest, RotateToTurnsTheShortestWayRound) {
    t().setEulerAngles({0, 350, 0});
    RotateTo(t(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // From 350 to 10 is 20 degrees through 0, so a linear turn faces 0 at half time. The long way
    // round would face 180 here.
    EXPECT_LT(Quat::Angle(t().rotation(), Quat::Euler(0, 0, 0)), 0.1f);
    Frames(30);
    EXPECT_LT(Quat::Angle(t().rotation(), Quat::Euler(0, 10, 0)), 0.01f);

    LocalRotateTo(t(), {0, 90, 0}, 1.0f).SetRelative();  // by 90, so not the shortest way
    Frames(60);
    // The turn starts at the 10 degrees left by the first tween, and 10 + 90 = 100.
    EXPECT_LT(Quat::Angle(t().localRotation(), Quat::Euler(0, 100, 0)), 0.01f);
}

TEST_F(TransformTweensTest, LookAtFlatTurnsAboutTheVerticalOnlyToFaceThePoint) {
    MoveTo(t(), {10, 0, 0}, 0.0f);
    Frames(1);
    LookAtFlat(t(), {7, 5, -3}, 1.0f);  // the height of the point is ignored
    Frames(60);
    // From (10, 0, 0) the point lies at (-3, 5, -3). Dropping the height leaves (-3, 0, -3), which
    // normalizes to the diagonal expected here.
    EXPECT_TRUE(testsupport::VecNear(t().forward(), Vec3{-1, 0, -1}.Normalized(), 1e-4f));
    EXPECT_TRUE(testsupport::VecNear(t().up(), Vec3::Up(), 1e-4f));
}

TEST_F(TransformTweensTest, ScaleToAndPunchScaleComeBackWhereTheySay) {
    ScaleTo(t(), 0.0f, 0.3f).SetEase(Ease::InBack);
    Frames(18);
    // InBack swings past the start before it heads for the end, yet the tolerance of 0 asks for
    // exactly zero scale after 18 frames.
    EXPECT_TRUE(testsupport::VecNear(t().localScale(), Vec3::Zero(), 0));

    t().setLocalScale(Vec3::One());
    float largest = 1;
    PunchScale(t(), {0.5f, 0.5f, 0.5f}, 0.5f).OnUpdate([&] { largest = std::max(largest, t().localScale().x); });
    Frames(30);
    EXPECT_TRUE(testsupport::VecNear(t().localScale(), Vec3::One(), 0));
    // A punch of 0.5 on a scale of 1 may peak at 1.5 at most; the lower bound proves that it moved
    // visibly before coming back.
    EXPECT_GT(largest, 1.2f);
    EXPECT_LE(largest, 1.5f);
}

TEST_F(TransformTweensTest, LocalJumpHopsAndLandsOnTheEnd) {
    t().setLocalPosition({1, 0, 1});
    std::vector<float> heights;
    // Start and end are the same point, so only the hop changes the position. Two hops in 0.4 s
    // take 12 frames each, and entry i holds the height after frame i + 1.
    LocalJump(t(), {1, 0, 1}, 1.0f, 2, 0.4f).SetEase(Ease::Linear).OnUpdate([&] {
        heights.push_back(t().localPosition().y);
    });
    Frames(24);
    ASSERT_EQ(heights.size(), 24u);
    EXPECT_NEAR(heights[5], 1.0f, 1e-3f);   // 0.1 s: top of the first hop
    EXPECT_NEAR(heights[11], 0.0f, 1e-3f);  // 0.2 s: down between hops
    EXPECT_NEAR(heights[17], 1.0f, 1e-3f);
    EXPECT_TRUE(testsupport::VecNear(t().localPosition(), {1, 0, 1}, 0));
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthComesBackAndRepeatsWithTheSeed) {
    // Each run starts from the same position with a fresh generator. The tween uses `random` and
    // `path` by address, so all 24 frames must run before the lambda returns.
    auto shake = [&](std::uint64_t seed) {
        t().setLocalPosition({0, 5, 0});
        Random random(seed);
        std::vector<Vec3> path;
        ShakePosition(t(), 0.4f, 0.3f, 10, 90, true, &random).OnUpdate([&] { path.push_back(t().localPosition()); });
        Frames(24);
        return path;
    };
    const auto first = shake(7);
    ASSERT_EQ(first.size(), 24u);
    float widest = 0;
    for (const Vec3& p : first) widest = std::max(widest, Vec3::Distance(p, {0, 5, 0}));
    EXPECT_GT(widest, 0.05f);
    EXPECT_LE(widest, 0.3f + 1e-5f);
    EXPECT_TRUE(testsupport::VecNear(t().localPosition(), {0, 5, 0}, 0));

    const auto again = shake(7);
    const auto other = shake(8);
    // Equal seeds must give the same path to the last bit, as the vectors are compared without a
    // tolerance.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(TransformTweensTest, KillTargetByTransformStopsItsTweens) {
    int completed = 0;
    MoveTo(t(), {0, 0, 5}, 1.0f).OnComplete([&] { ++completed; });
    tweens().CreateSequence().Append(ScaleTo(t(), 2.0f, 1.0f));
    Frames(10);
    EXPECT_TRUE(tweens().IsTweening(t()));
    // The scale tween counts although it sits inside a sequence, and the zero active count after
    // it shows that no emptied sequence stays behind.
    EXPECT_EQ(tweens().KillTarget(t()), 2);
    EXPECT_EQ(tweens().ActiveCount(), 0);
    Frames(60);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace engine
