/*
 * Drives animators through two small state machines and checks which state plays, for how long,
 * and what makes it change. Parameters are only recorded when set; transitions are taken at the
 * next update, which comes either from running scene frames or from calling Advance with an exact
 * time. The remaining tests cover misuse: at run time it gives neutral values and warnings, while
 * building a controller it throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "support/EngineScene.h"

namespace engine {
namespace {

// The army's machine: standing until "IsAlive" goes false, then a one-shot death.
std::shared_ptr<const AnimatorController> ArmyController() {
    auto c = std::make_shared<AnimatorController>();
    // The calls depend on their order: When applies to the transition named just before it. The
    // `false` after a length makes a state one-shot. Idle comes first and is the state the machine
    // starts in.
    c->Bool("IsAlive", true)
        .State("Idle", 1.5f)
        .State("Death", 0.75f, false)
        .Transition("Idle", "Death")
        .When("IsAlive", false);
    return c;
}

// The soldier's machine: walking on layer 0, a one-shot shot on layer 1 that returns by itself.
std::shared_ptr<const AnimatorController> SoldierController() {
    auto c = std::make_shared<AnimatorController>();
    // States and transitions belong to the layer opened last, so everything before Layer("Arms")
    // is on layer 0. Idle to Walk also requires Unassigned to be false, so it cannot compete with
    // the any-state transition. Exit time counts in lengths of the state: 1.0 on Shoot means after
    // 0.25 seconds.
    c->Bool("Walking")
        .Trigger("Fire")
        .Bool("Unassigned")
        .State("Idle", 1.0f)
        .State("Walk", 0.8f)
        .State("Unassigned", 2.0f)
        .Transition("Idle", "Walk")
        .When("Walking")
        .When("Unassigned", false)
        .Transition("Walk", "Idle")
        .When("Walking", false)
        .TransitionFromAny("Unassigned")
        .When("Unassigned")
        .Layer("Arms")
        .State("Rest", 1.0f)
        .State("Shoot", 0.25f, false)
        .Transition("Rest", "Shoot")
        .When("Fire")
        .Transition("Shoot", "Rest")
        .AfterExitTime(1.0f);
    return c;
}

class AnimatorTest : public ::testing::Test, protected testsupport::EngineScene {
protected:
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        auto& a = Object("Unit").AddComponent<Animator>();
        // The controller is set before the first frame, so the animator starts with it. The
        // scene's object owns the component; callers only borrow the reference.
        a.controller = std::move(controller);
        Frames();  // started
        return a;
    }
};

TEST_F(AnimatorTest, StateLengthReadRightAfterTheBoolIsTheStatePlayingUntilTheNextUpdate) {
    Animator& army = Make(ArmyController());
    Frames(5);
    EXPECT_TRUE(army.GetBool("IsAlive"));
    // The parameter changes at once but the state does not, so code that reads the length here
    // gets Idle's 1.5 and not Death's 0.75.
    army.SetBool("IsAlive", false);
    EXPECT_FALSE(army.GetBool("IsAlive"));
    EXPECT_EQ(army.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(army.GetCurrentStateLength(0), 1.5f);
    Frames();
    EXPECT_EQ(army.GetCurrentStateName(), "Death");
    EXPECT_FLOAT_EQ(army.GetCurrentStateLength(0), 0.75f);
    Frames(60);
    EXPECT_TRUE(army.IsInState("Death"));  // one-shot: stays on its last frame
    // Normalized time goes on counting past the end of a one-shot, though the state stays.
    EXPECT_GT(army.GetCurrentStateNormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, BoolsSwitchStatesAndAnyStateTransitionsComeFirst) {
    Animator& soldier = Make(SoldierController());
    soldier.SetBool("Walking", true);
    Frames();
    EXPECT_EQ(soldier.GetCurrentStateName(), "Walk");
    soldier.SetBool("Walking", false);
    Frames();
    EXPECT_EQ(soldier.GetCurrentStateName(), "Idle");
    soldier.SetBool("Unassigned", true);
    soldier.SetBool("Walking", true);
    // Unassigned has no transition out, so it must hold over several frames while both bools stay
    // true.
    Frames(3);
    EXPECT_EQ(soldier.GetCurrentStateName(), "Unassigned");
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndAOneShotReturnsAfterItsExitTime) {
    Animator& soldier = Make(SoldierController());
    soldier.SetTrigger("Fire");
    soldier.SetTrigger("Fire");  // setting twice is still one shot
    soldier.Advance(0.01f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Shoot");
    EXPECT_FLOAT_EQ(soldier.GetCurrentStateLength(1), 0.25f);
    EXPECT_EQ(soldier.GetCurrentStateName(0), "Idle");  // layers are independent
    // At most 0.21 seconds into a shot of 0.25, so it is still playing; the next 0.1 takes it past
    // the end.
    soldier.Advance(0.2f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Shoot");
    soldier.Advance(0.1f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Rest");
    // A second stored trigger would have started another shot from Rest by now.
    soldier.Advance(1.0f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Rest");

    // A trigger waits until a transition uses it, unless it is reset.
    soldier.Play("Shoot", 1);
    // No transition out of Shoot uses Fire, so the trigger stays set while the shot ends. The
    // first update only gets back to Rest, as a layer takes one transition here, and the next one
    // fires.
    soldier.SetTrigger("Fire");
    soldier.Advance(0.3f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Rest");
    soldier.Advance(0.01f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Shoot");
    soldier.Play("Rest", 1);
    soldier.SetTrigger("Fire");
    soldier.ResetTrigger("Fire");
    soldier.Advance(0.01f);
    EXPECT_EQ(soldier.GetCurrentStateName(1), "Rest");
}

TEST_F(AnimatorTest, FollowsGameTimeAndItsOwnSpeed) {
    Animator& soldier = Make(SoldierController());
    soldier.speed = 2.0f;
    // Thirty frames at double speed cover about one second, the length of Idle, hence a normalized
    // time near 1.
    Frames(30);
    EXPECT_NEAR(soldier.GetCurrentStateNormalizedTime(), 1.0f, 0.05f);
    // Frames still run with the time scale at 0, but game time stands still and the state with it.
    context.clock.setTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(soldier.GetCurrentStateNormalizedTime(), 1.0f, 0.05f);
}

TEST_F(AnimatorTest, UnknownNamesAndMissingControllerAreHarmless) {
    Animator& none = Make(nullptr);
    none.SetBool("IsAlive", false);
    EXPECT_EQ(none.GetCurrentStateLength(), 0.0f);
    EXPECT_EQ(none.GetCurrentStateName(), "");

    Animator& army = Make(ArmyController());
    // Three calls with the same unknown name count as one warning in the total below.
    for (int i = 0; i < 3; ++i) army.SetBool("Walking", true);
    army.SetTrigger("IsAlive");  // a bool, not a trigger
    EXPECT_TRUE(army.GetBool("IsAlive"));
    // A layer that does not exist reads as length 0 and adds no warning.
    EXPECT_EQ(army.GetCurrentStateLength(7), 0.0f);
    std::size_t warnings = 0;
    for (const auto& e : context.log.entries()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 3u);  // once per animator and name: IsAlive on `none`; Walking, IsAlive on `army`
    EXPECT_TRUE(context.log.Contains(LogLevel::Warning, "\"Walking\""));
}

TEST_F(AnimatorTest, BuilderRejectsUnknownNamesWhereTheTemplateWritesThem) {
    auto expectThrow = [](const std::function<void(AnimatorController&)>& build, const char* fragment) {
        // Each call gets a fresh controller, so what one failed build leaves behind cannot affect
        // the next.
        AnimatorController c;
        c.Bool("IsAlive").State("Idle", 1.0f);
        try {
            build(c);
            // Reached only if the build did not throw. An exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << "no error for " << fragment;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    };
    expectThrow([](auto& c) { c.Transition("Idle", "Death"); }, "\"Death\"");
    expectThrow([](auto& c) { c.Transition("Idle", "Idle").When("Alive"); }, "\"Alive\"");
    expectThrow([](auto& c) { c.When("IsAlive"); }, "before any transition");
    expectThrow([](auto& c) { c.State("Idle", 2.0f); }, "twice");
    // State names are looked up within the current layer: Idle exists on the first layer but not
    // on Arms.
    expectThrow([](auto& c) { c.Layer("Arms").Transition("Idle", "Idle"); }, "layer \"Arms\"");
}

}  // namespace
}  // namespace engine
