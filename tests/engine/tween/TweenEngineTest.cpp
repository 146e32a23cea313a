/*
 * Checks how the tween engine ends tweens early: by handle, by target, all at once, through a
 * destroyed object, or from inside their own callbacks. Each test starts tweens that write to a
 * float, runs some 60 fps frames, cuts in, then runs more frames to prove that nothing fires late.
 * The counters separate a plain kill, which leaves the value where it is and skips completion,
 * from a completing kill, which jumps to the end. Callbacks reach handles by reference, so a
 * handle can be assigned after the lambda that uses it is written.
 */
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class TweenEngineTest : public tweentest::TweenFixture {};

TEST_F(TweenEngineTest, KillByHandleStopsWithoutCompleting) {
    int completed = 0;
    TweenHandle handle = TweenValue(1.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    // The value reached halfway is kept, since a plain kill must neither finish the tween nor put
    // the start value back.
    const float reached = value;
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    Frames(60);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(completed, 0);
    handle.Kill(true);  // already gone: harmless
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenEngineTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    int completed = 0;
    int steps = 0;
    TweenHandle handle =
        TweenValue(1.0f, 0.5f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
    Frames(10);
    handle.Kill(true);
    EXPECT_EQ(value, 1.0f);
    // Only 10 of the first loop's 30 frames have run, yet all three loops report their step:
    // completing plays out the remaining loops' callbacks too.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
    Frames(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenEngineTest, KillWithCompleteOnAnEndlessLoopFinishesTheCurrentLoop) {
    int completed = 0;
    TweenHandle handle = TweenValue(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(90);  // halfway back
    handle.Kill(true);
    // An endless tween has no final loop to jump to. At 1.5 s it is in its second, backward loop,
    // whose end is the start value 0.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenEngineTest, KillTargetStopsOnlyThatTargetsTweens) {
    GameObject& other = scene().CreateObject("Other");
    float otherValue = 0;
    int completed = 0;
    TweenValue(1.0f, 1.0f).OnComplete([&] { ++completed; });
    TweenValue(1.0f, 2.0f).OnComplete([&] { ++completed; });
    TweenHandle untouched = tweens().To(
        other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    Frames(10);
    EXPECT_TRUE(tweens().IsTweening(*holder));
    EXPECT_EQ(tweens().KillTarget(*holder), 2);
    EXPECT_FALSE(tweens().IsTweening(*holder));
    EXPECT_TRUE(untouched.IsActive());
    Frames(60);
    EXPECT_EQ(completed, 0);
    // 10 + 60 frames exceed the 1 s duration, so the other object's tween ran to its end
    // undisturbed.
    EXPECT_EQ(otherValue, 1.0f);
}

TEST_F(TweenEngineTest, DestroyedTargetKillsItsTweens) {
    GameObject& doomed = scene().CreateObject("Doomed");
    int sets = 0;
    int completed = 0;
    TweenHandle handle = tweens()
                             .To(
                                 doomed, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f)
                             .OnComplete([&] { ++completed; });
    Frames(5);
    scene().Destroy(doomed);
    Frames(1);  // the object goes at the end of this frame
    // Destruction waits for the end of the frame, so the tween may still write during that frame.
    // The count is therefore taken after it.
    const int before = sets;
    EXPECT_FALSE(handle.IsActive());
    Frames(60);
    EXPECT_EQ(sets, before);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenEngineTest, PausedGameTimeHoldsTweensButNotUnscaledOnes) {
    float unscaled = 0;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    tweens()
        .To(
            *holder, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    Frames(30);
    context.clock.setTimeScale(0);
    Frames(120);
    // The scaled tween stands at its 30th frame while the unscaled one has had 150 frames, more
    // than the 60 it needs.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(unscaled, 1.0f);
    context.clock.setTimeScale(1);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenEngineTest, CallbacksMayKillThemselvesAndOthers) {
    float other = 0;
    int updates = 0;
    int completed = 0;
    TweenHandle victim;
    // The lambda runs only once frames do, when both `self` and `victim` hold their tweens. `self`
    // was created first and steps first, so it stops `victim` before that one has written
    // anything.
    TweenHandle self = TweenValue(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
        victim.Kill();
    });
    victim = tweens()
                 .To(
                     *holder, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                 .OnComplete([&] { ++completed; });
    Frames(60);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(other, 0.0f);  // killed before its first step
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenEngineTest, CompletionMayStartTheNextTweenWhichPlaysFromTheNextFrame) {
    std::vector<float> ends;
    TweenValue(1.0f, 0.5f).OnComplete([&] {
        ends.push_back(Now());
        // The new tween reads its start from the 1.0 that the finished one has just written.
        TweenValue(2.0f, 0.5f).OnComplete([&] { ends.push_back(Now()); });
    });
    Frames(30);
    ASSERT_EQ(ends.size(), 1u);
    // Exactly 1.0 after frame 30 means the new tween did not step in the frame that created it.
    // Its own 30 frames are 31 to 60.
    EXPECT_EQ(value, 1.0f);
    Frames(1);
    EXPECT_GT(value, 1.0f);
    Frames(29);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenEngineTest, CompletingItselfFromItsOwnUpdateEndsOnce) {
    int completed = 0;
    TweenHandle self;
    self = TweenValue(3.0f, 1.0f).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++completed; });
    // The first frame completes the tween from within its own update; the second would expose a
    // repeated completion.
    Frames(2);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenEngineTest, KillAllFromACallbackStopsEverythingSafely) {
    int completed = 0;
    // This fires at 0.1 s, while the engine is still stepping its tweens. The second tween is then
    // far from its end, so its completion must never come.
    TweenValue(1.0f, 0.1f).OnComplete([&] { tweens().KillAll(); });
    TweenValue(1.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
