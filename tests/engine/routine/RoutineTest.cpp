/*
 * Drives coroutine routines through a real engine, frame by frame, and checks when each step runs.
 * The routines of Runner push a number at each step, so the vector shows both how far they got and
 * in what order. A routine is made by calling the member function, but its start and stop go
 * through the component, and the scene's routine list tells how many are left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Runner : public Component {
public:
    std::vector<int> steps;

    Routine Steps() {
        steps.push_back(1);
        co_await WaitFrame{};
        steps.push_back(2);
        co_await WaitSeconds{0.5f};
        steps.push_back(3);
    }
    Routine Inner() {
        steps.push_back(10);
        co_await WaitFrame{};
        steps.push_back(11);
    }
    Routine Outer() {
        steps.push_back(20);
        co_await Inner();
        steps.push_back(21);
    }
    Routine Quick() {
        steps.push_back(30);
        co_return;
    }
    Routine Deep() {
        steps.push_back(40);
        co_await Quick();
        steps.push_back(41);
        co_await Outer();
        steps.push_back(42);
    }
    // Never ends by itself, so it runs until something from outside stops it. It adds one entry in
    // the starting call and one in each frame it is resumed.
    Routine Forever() {
        for (;;) {
            steps.push_back(0);
            co_await WaitFrame{};
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The scene has to be loaded before engine.scene() can be used to create the object, and
    // LoadNow needs the name registered first.
    RoutineTest() {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadNow("Test");
        runner = &engine.scene()->CreateObject("R").AddComponent<Runner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }
    // Declared before engine, which is built from it, so it also outlives the engine at teardown.
    Context context;
    Engine engine{context};
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenWaitsInGameTime) {
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(runner->steps, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(runner->steps, (std::vector<int>{1, 2}));
    // The half second counts from the frame that pushed 2: after 29 more frames about 0.483 s have
    // passed, and the 30th brings it to 0.5 s.
    Frames(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(runner->steps.size(), 2u);
    Frames(1);
    EXPECT_EQ(runner->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine.scene()->routines().Count(), 0u);
}

TEST_F(RoutineTest, PausedGameTimeHoldsSecondWaitsButNotFrameWaits) {
    runner->StartRoutine(runner->Steps());
    context.clock.setTimeScale(0);
    Frames(100);
    EXPECT_EQ(runner->steps, (std::vector<int>{1, 2}));
    context.clock.setTimeScale(1);
    // At normal speed 31 frames are about 0.517 s, just enough for the whole wait. The 100 paused
    // frames have added nothing to it.
    Frames(31);
    EXPECT_EQ(runner->steps.back(), 3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->steps, (std::vector<int>{20, 10}));
    Frames(1);
    EXPECT_EQ(runner->steps, (std::vector<int>{20, 10, 11, 21}));
}

// A nested routine with no wait ends inside the caller's step; one that waits hands back through
// every level it is nested in, all in the frame it ends.
TEST_F(RoutineTest, NestedRoutinesHandBackThroughEveryLevel) {
    runner->StartRoutine(runner->Deep());
    // Quick ends without a wait, so 41 follows 30 at once. Outer then enters Inner, whose
    // WaitFrame is the first thing to stop the chain.
    EXPECT_EQ(runner->steps, (std::vector<int>{40, 30, 41, 20, 10}));
    Frames(1);
    EXPECT_EQ(runner->steps, (std::vector<int>{40, 30, 41, 20, 10, 11, 21, 42}));
    EXPECT_EQ(engine.scene()->routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentOneByOneOrAllAtOnce) {
    const RoutineId a = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Forever());
    Frames(1);
    // Two routines with two entries each: one from the start call and one from the frame. After
    // one is stopped, a frame adds a single entry, making 5.
    EXPECT_EQ(runner->steps.size(), 4u);
    runner->StopRoutine(a);
    Frames(1);
    EXPECT_EQ(runner->steps.size(), 5u);
    runner->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(runner->steps.size(), 5u);

    runner->StartRoutine(runner->Forever());
    engine.scene()->Destroy(runner->gameObject());
    Frames(2);
    // The scene is asked here, not runner, since the component has been destroyed with its object
    // by now and the pointer must not be used.
    EXPECT_EQ(engine.scene()->routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatedObjectStopsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    runner->gameObject().SetActive(false);
    Frames(2);
    // The single entry comes from the starting call, before the object was switched off.
    EXPECT_EQ(runner->steps.size(), 1u);
    // Starting on an inactive object is refused, and the returned id tests as false.
    EXPECT_FALSE(runner->StartRoutine(runner->Forever()));
}

}  // namespace
}  // namespace engine
