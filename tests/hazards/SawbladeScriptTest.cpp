/*
 * Puts sawblades on tracks between two points and checks their heading, timing, spin and clean-up.
 * Init turns the travelling part along the track and starts a looping motion whose leg lasts the
 * distance divided by movementSpeed. Two parts move separately: graphicsTransform travels and
 * holds the heading, while bladeTransform spins inside it and may be absent. Blade covers the
 * usual set-up, and tests that must change a part before Init instantiate the template themselves.
 */
#include "hazards/SawbladeScript.h"

#include <gtest/gtest.h>

#include "support/VecNear.h"

#include <cmath>

#include "content/templates/TileTemplates.h"
#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

class SawbladeScriptTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    SawbladeScriptTest() { content::RegisterTileTemplates(context.templates); }

    SawbladeScript& Blade(engine::Vec3 wp1, engine::Vec3 wp2) {
        engine::GameObject* root = scene().Instantiate(content::kSawbladeTemplate, wp1);
        auto& blade = *root->GetComponent<SawbladeScript>();
        blade.Init(wp1, wp2);
        return blade;
    }
    engine::Vec3 Position(const SawbladeScript& blade) const { return blade.graphicsTransform->transform().position(); }
    void Play(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST_F(SawbladeScriptTest, TurnsAlongItsTrackAndTravelsItBackAndForthAtItsSpeed) {
    // The yaw is 90 for a column and 0 for both other tracks, so a diagonal blade is not turned to
    // the angle of its line. Each leg time equals the track's length, which holds at a speed of
    // one unit a second.
    struct Case {
        const char* track;
        engine::Vec3 to;
        float yaw;
        float leg;
    };
    const engine::Vec3 from{-1, 0, 2};
    for (const Case c : {Case{"row", {2, 0, 2}, 0, 3}, Case{"column", {-1, 0, 0}, 90, 2},
                         Case{"diagonal", {1, 0, 1}, 0, std::sqrt(5.0f)}}) {
        SCOPED_TRACE(c.track);
        SawbladeScript& blade = Blade(from, c.to);
        EXPECT_NEAR(blade.graphicsTransform->transform().eulerAngles().y, c.yaw, 1e-3f);
        EXPECT_FLOAT_EQ(SawbladeScript::LegDuration(from, c.to, blade.movementSpeed), c.leg);
        EXPECT_TRUE(testsupport::VecNear(Position(blade), from));

        // In-out-quad: a quarter of the way in time is an eighth of the way in distance, on the
        // straight line between the ends.
        Play(c.leg * 0.25f);
        // In-out-quad gives 2 * 0.25 * 0.25 = 0.125 here, so the row blade has covered 0.375 of
        // its 3 units and stands at x = -0.625.
        EXPECT_TRUE(testsupport::VecNear(
            Position(blade), engine::Vec3::Lerp(from, c.to, engine::Evaluate(engine::Ease::InOutQuad, 0.25f)), 0.02f));
        // The diagonal leg is about 134.2 frames, and the two calls round to 34 and 101. It is
        // therefore sampled almost a frame after its turn, where easing keeps the blade slow
        // enough for the tolerance.
        Play(c.leg * 0.75f);
        EXPECT_TRUE(testsupport::VecNear(Position(blade), c.to, 0.01f));
        Play(c.leg);
        EXPECT_TRUE(testsupport::VecNear(Position(blade), from, 0.01f));
        // A full trip there and back must not finish the motion, since it repeats.
        EXPECT_TRUE(blade.MoveSequence().IsActive());
        scene().Destroy(blade.gameObject());
        Step();
    }
}

TEST_F(SawbladeScriptTest, KeepsTheRollOfItsTravellingPartAndDropsItsPitch) {
    engine::GameObject* root = scene().Instantiate(content::kSawbladeTemplate);
    auto& blade = *root->GetComponent<SawbladeScript>();
    blade.graphicsTransform->transform().setEulerAngles({20, 45, 30});
    // The track runs along Z, so the yaw of 45 is replaced by 90. Pitch goes from 20 to 0, and the
    // roll of 30 stays.
    blade.Init({0, 0, 0}, {0, 0, 3});
    EXPECT_TRUE(testsupport::VecNear(blade.graphicsTransform->transform().eulerAngles(), {0, 90, 30}));
}

TEST_F(SawbladeScriptTest, SpinsItsBladeBackwardsAboutItsOwnZAxis) {
    SawbladeScript& blade = Blade({0, 0, 0}, {1, 0, 0});
    const engine::Quat start = blade.bladeTransform->transform().localRotation();
    Step(15);  // a quarter of a second: a quarter turn at 360 degrees a second
    const engine::Quat turned = blade.bladeTransform->transform().localRotation();
    // Multiplying on the right applies the turn in the blade's own frame, so the expectation holds
    // whatever rotation the template gave it.
    const engine::Quat expected = start * engine::Quat::AngleAxis(-90.0f, engine::Vec3::Forward());
    EXPECT_NEAR(engine::Quat::Angle(turned, expected), 0.0f, 0.5f);
}

TEST_F(SawbladeScriptTest, ABladeWithoutASpinningPartStillTravels) {
    engine::GameObject* root = scene().Instantiate(content::kSawbladeTemplate);
    auto& blade = *root->GetComponent<SawbladeScript>();
    blade.bladeTransform = nullptr;
    blade.Init({0, 0, 0}, {2, 0, 0});
    Play(2.0f);
    EXPECT_TRUE(testsupport::VecNear(Position(blade), {2, 0, 0}, 0.01f));
}

TEST_F(SawbladeScriptTest, StopsItsMotionWhenDestroyedAndWaitsOnATrackOfNoLength) {
    SawbladeScript& moving = Blade({0, 0, 0}, {2, 0, 0});
    // The handle is copied because the blade cannot be asked for it once destroyed.
    engine::TweenHandle motion = moving.MoveSequence();
    scene().Destroy(moving.gameObject());
    Step();
    EXPECT_FALSE(motion.IsActive());

    // With both ends equal the leg has no length, and the blade rests in place with no active
    // motion.
    SawbladeScript& still = Blade({1, 0, 1}, {1, 0, 1});
    Step(10);
    EXPECT_FALSE(still.MoveSequence().IsActive());
    EXPECT_TRUE(testsupport::VecNear(Position(still), {1, 0, 1}));
}

}  // namespace
}  // namespace Quillmarch
