/*
 * Pins down the timing of a single tween: start value, easing, delay, loops, pause and the frame
 * on which it completes. One fixture float is the tweened value, and durations are chosen so that
 * checks fall on whole frames at 60 fps. Midway values are compared with a tolerance, but end
 * values exactly, because a tween must land on its end whatever rounding the frame times add up
 * to.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, OneSecondTweenEndsOnFrameSixtyOnItsExactEndValue) {
    value = 0.1f;
    int completed = 0;
    TweenHandle handle = TweenValue(0.7f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    // Halfway from 0.1 to 0.7 is 0.4.
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    Frames(29);
    // After 59 frames it must still be running. Together with the check one frame later this rules
    // out ending a frame early or late through rounding of 1/60.
    EXPECT_TRUE(handle.IsActive());
    EXPECT_LT(value, 0.7f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, UsesOutQuadWhenNoCurveIsNamed) {
    auto& tween = TweenValue(1.0f, 1.0f);
    EXPECT_EQ(tween.ease(), Ease::OutQuad);
    Frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, whereas a linear tween would show 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsAfterTheDelay) {
    value = 5;
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(value, 5.0f);
    value = 8;  // moved by someone else before the tween begins
    Frames(15 + 30);
    // The delay ends at frame 30 with the value at 8, and half of the way from 8 to 10 is 9. A
    // start read at creation would give 7.5.
    EXPECT_NEAR(value, 9.0f, 1e-3f);
}

TEST_F(TweenTest, FromShowsItsValueAtOnceAndRelativeAddsToTheStart) {
    value = 3;
    TweenValue(1.0f, 1.0f).From(0.0f).SetEase(Ease::Linear);
    // No frame has run yet, so From itself has to write the value.
    EXPECT_EQ(value, 0.0f);
    Frames(60);
    EXPECT_EQ(value, 1.0f);

    TweenValue(2.0f, 1.0f).SetRelative();
    Frames(60);
    // Relative to the 1 left by the first tween, an end of 2 means 3.
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndCountEachLoop) {
    int steps = 0;
    int completed = 0;
    TweenValue(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completed;
    });
    Frames(30);
    EXPECT_EQ(steps, 1);
    Frames(15);  // 0.75 s: a quarter into the second loop
    // 0.25 s is half of a 0.5 s loop, so the linear value is 0.5 after the jump back to 0.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(45);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, YoyoGoesBackAndForthAndEvenLoopsEndAtTheStart) {
    value = 2;
    int completed = 0;
    TweenValue(4.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(60);
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    Frames(30);
    // The way back is the way there played backwards: InQuad at 0.5.
    EXPECT_NEAR(value, 2.0f + 2.0f * 0.25f, 1e-3f);
    Frames(30);
    // Two loops are one way out and one way back, so completion leaves the start value of 2, not
    // the end value of 4.
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessYoyoKeepsTimeWithoutDrift) {
    int steps = 0;
    TweenHandle handle =
        TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // A negative duration marks a tween that never ends by itself.
    EXPECT_LT(handle.Get()->Duration(), 0.0f);
    Frames(615);  // 10.25 s: a quarter into loop 11, which plays forward
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    Frames(60);  // 11.25 s: backwards
    // Loop 12 runs backward, and a quarter of the way back from 1 is 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStep) {
    int completed = 0;
    TweenValue(9.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    TweenHandle handle = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    handle.Pause();
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    Frames(60);
    // The 60 paused frames would have been enough to finish, so the value shows that paused time
    // is not made up later.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    handle.Play();
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace engine
