/*
 * Checks how sequences place, run, loop and end their steps. The tests build a sequence from
 * tweens on plain floats, advance the engine frame by frame and compare the values, and often a
 * list of events noted by callbacks, with times worked out by hand. Frames(n) counts frames of
 * 1/60 s, so 60 of them make one second. Handles are kept where a test must ask about or kill a
 * sequence later.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class SequenceTest : public tweentest::TweenFixture {
protected:
    // A linear tween of its own float, noting when it completes.
    ValueTween<float>& Step(float& slot, float end, float duration, const std::string& name) {
        // The tween holds references to the slot and to this fixture, so both must live as long as
        // it plays. Its target is holder, shared by every step made here.
        return tweens()
            .To(
                *holder, [&slot] { return slot; }, [&slot](float v) { slot = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] {
                events.push_back({name, Now()});
            });
    }
    Tween::Callback Note(const std::string& name) {
        return [this, name] { events.push_back({name, Now()}); };
    }
    struct Event {
        std::string name;
        float time;
    };
    // In the order the callbacks ran, which the tests compare as well as the times.
    std::vector<Event> events;
    float a = 0, b = 0, c = 0, d = 0;
};

TEST_F(SequenceTest, PlacesStepsWhereAppendJoinInsertAndPrependSay) {
    Sequence& seq = tweens().CreateSequence();
    // Times count from the start as it stands at each call. Insert puts d at 0.1, and the later
    // PrependInterval pushes it to 0.6 with everything else; start is inserted after that and
    // stays at 0.
    seq.Append(Step(a, 1, 0.5f, "a"))         // 0.5 .. 1.0 once everything is pushed back
        .Join(Step(b, 1, 0.25f, "b"))         // 0.5 .. 0.75
        .AppendInterval(0.25f)                // to 1.25
        .Append(Step(c, 1, 0.5f, "c"))        // 1.25 .. 1.75
        .Insert(0.1f, Step(d, 1, 0.2f, "d"))  // 0.6 .. 0.8
        .AppendCallback(Note("end"))          // 1.75
        .PrependInterval(0.5f)
        .InsertCallback(0.0f, Note("start"))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(120);
    // The callback at 0 is noted on the first frame, hence 1/60. At 1.75 the order still matters:
    // the step ends, then the callback after it runs, then the sequence completes.
    const std::vector<std::pair<std::string, float>> expected{
        {"start", 1 / 60.0f}, {"b", 0.75f}, {"d", 0.8f}, {"a", 1.0f}, {"c", 1.75f}, {"end", 1.75f}, {"done", 1.75f}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].first);
        EXPECT_NEAR(events[i].time, expected[i].second, 1e-4f) << events[i].name;
    }
    EXPECT_EQ(a + b + c + d, 4.0f);
}

TEST_F(SequenceTest, StepsChainWithoutDriftWhenFramesStraddleThem) {
    TweenHandle seq = tweens()
                          .CreateSequence()
                          .Append(Step(a, 1, 0.3f, "a"))
                          .Append(Step(b, 1, 0.3f, "b"))
                          .Append(Step(c, 1, 0.3f, "c"));
    // The first step uses 0.3 s of the 0.35, and the rest must carry over into b, giving 0.05 /
    // 0.3, about 0.167. Dropping the rest at each step would let the chain fall behind.
    for (int i = 0; i < 5; ++i) engine.Frame(0.07f);  // 0.35 s: 0.05 s into b
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.05f / 0.3f, 1e-4f);
    for (int i = 0; i < 8; ++i) engine.Frame(0.07f);  // 0.91 s
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LaterStepsReadTheirStartWhenTheyBegin) {
    // The counter pulse: up, then back down from wherever the first step left it.
    value = 1;
    // Neither tween has a From. The second must take its start when it begins, at 0.15 s or frame
    // 9, where the value is 1.2 and no longer 1.
    tweens()
        .CreateSequence()
        .Append(TweenValue(1.2f, 0.15f).SetEase(Ease::OutQuint))
        .Append(TweenValue(1.0f, 0.15f).SetEase(Ease::InQuint));
    Frames(9);
    EXPECT_FLOAT_EQ(value, 1.2f);
    Frames(9);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, EndlessYoyoGoesBackAndForthAndPassesCallbacksBothWays) {
    // The sawblade: one move, played there and back for ever.
    int passes = 0;
    TweenHandle handle = tweens()
                             .CreateSequence()
                             .Append(TweenValue(10.0f, 1.0f).From(0.0f).SetEase(Ease::InOutQuad))
                             .InsertCallback(0.5f, [&] { ++passes; })
                             .SetLoops(-1, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // At 1.75 s the way back stands where the way out was at 0.25 s, and InOutQuad gives 0.125
    // there, so the value is 1.25.
    Frames(45);  // 1.75 s: three quarters of the way back
    EXPECT_NEAR(value, 10.0f * 0.125f, 1e-2f);
    // This makes 600 frames or ten passes. An even number ends back at 0, and the callback in the
    // middle has run once in each pass, in either direction.
    Frames(15 + 60 * 8);  // 10 s
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    EXPECT_EQ(passes, 10);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindEveryStepAndRunStartCallbacksAgain) {
    // The sticky arrows: grow, then shrink, each from a value shown at once.
    int starts = 0;
    tweens()
        .CreateSequence()
        .AppendCallback([&] { ++starts; })
        .Append(TweenValue(2.0f, 0.5f).From(1.0f).SetEase(Ease::Linear))
        .Append(TweenValue(1.0f, 0.5f).From(2.0f).SetEase(Ease::Linear))
        .SetLoops(-1);
    // One frame is 1/30 of the first half-second step, so the value has gone from 1 to 1 + 1/30.
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 1.0f + 1 / 30.0f, 1e-4f);
    Frames(44);  // 0.75 s
    EXPECT_NEAR(value, 1.5f, 1e-3f);
    // At 1.25 s the second round is 0.25 s in. The first step has been rewound and is halfway from
    // 1 to 2 again, and the callback at the start has run a second time.
    Frames(30);  // 1.25 s
    EXPECT_EQ(starts, 2);
    EXPECT_NEAR(value, 1.5f, 1e-3f);
}

TEST_F(SequenceTest, NestedSequenceLoopsInsideItsParent) {
    Sequence& inner = tweens().CreateSequence();
    // Both loops count towards the length: 2 × 0.25 s, then 0.5 s of b, make 1 s. The step
    // completes once per loop, so a is noted at 0.25 and 0.5.
    inner.Append(Step(a, 1, 0.25f, "a")).SetLoops(2);
    Sequence& outer = tweens().CreateSequence();
    outer.Append(inner).Append(Step(b, 1, 0.5f, "b"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frames(60);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(events[0].time, 0.25f, 1e-4f);
    EXPECT_NEAR(events[1].time, 0.5f, 1e-4f);
    EXPECT_NEAR(events[2].time, 1.0f, 1e-4f);
}

TEST_F(SequenceTest, KillingATargetKillsTheSequenceHoldingItsTween) {
    int completed = 0;
    TweenHandle first =
        tweens().CreateSequence().AppendInterval(0.5f).Append(TweenValue(1.0f, 0.5f)).OnComplete([&] { ++completed; });
    Frames(10);
    // After 10 frames the sequence is still in its interval, yet the step waiting behind it
    // already counts as a tween of holder.
    EXPECT_TRUE(tweens().IsTweening(*holder));
    EXPECT_EQ(tweens().KillTarget(*holder), 1);
    EXPECT_FALSE(first.IsActive());
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(SequenceTest, DestroyedTargetOfAStepKillsTheSequence) {
    GameObject& model = scene().CreateObject("Model");
    int completed = 0;
    // The model belongs only to the second step, which has not begun when the model is destroyed.
    // The whole sequence must still stop, leaving the first step partway below 1.
    TweenHandle handle =
        tweens().CreateSequence().Append(TweenValue(1.0f, 1.0f)).Append(TweenValue(2.0f, 1.0f, &model)).OnComplete([&] {
            ++completed;
        });
    Frames(10);
    scene().Destroy(model);
    Frames(1);
    EXPECT_FALSE(handle.IsActive());
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value, 1.0f);
}

TEST_F(SequenceTest, KillWithCompleteShowsEveryEndAndRunsTheCallbacksPassed) {
    int completed = 0;
    TweenHandle handle = tweens()
                             .CreateSequence()
                             .Append(Step(a, 1, 0.5f, "a"))
                             .AppendCallback(Note("mid"))
                             .Append(Step(b, 1, 0.5f, "b"))
                             .OnComplete([&] { ++completed; });
    Frames(10);
    // At 10 frames neither step has ended. Completing runs what is left in order, so mid is noted
    // between a and b, and both slots show their end value.
    handle.Kill(true);
    EXPECT_EQ(a + b, 2.0f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].name, "mid");
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
    // Declared before the chain because the callback captures it by reference. It gets its value
    // once the chain is built, before any frame can run the callback.
    TweenHandle handle;
    handle = tweens()
                 .CreateSequence()
                 .Append(Step(a, 1, 0.25f, "a"))
                 .AppendCallback([&] { handle.Kill(); })
                 .Append(Step(b, 1, 0.25f, "b"))
                 .OnComplete(Note("done"));
    Frames(60);
    // The kill happens in the frame where a ends, and neither b nor done may follow from the time
    // left in that frame.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "a");
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, CallbackThatCompletesItsSequenceFinishesItOnce) {
    TweenHandle handle;
    handle = tweens()
                 .CreateSequence()
                 .Append(Step(a, 1, 0.25f, "a"))
                 .AppendCallback([&] { handle.Kill(true); })
                 .Join(Step(c, 1, 0.1f, "c"))
                 .Append(Step(b, 1, 0.25f, "b"))
                 .OnComplete(Note("done"));
    // This is just past the callback at 0.25 s. The b step cannot have ended by itself yet, so its
    // end value comes from the completion inside the callback.
    Frames(16);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].name, "done");
    EXPECT_EQ(a + b + c, 3.0f);
    // Further frames must not run done again after the nested completion.
    Frames(60);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SequenceTest, KillingAStepByItsHandleKillsTheWholeSequence) {
    ValueTween<float>& step = Step(a, 1, 0.5f, "a");
    // Taken before the tween joins the sequence, and must still refer to it afterwards.
    TweenHandle stepHandle = step;
    TweenHandle seq = tweens().CreateSequence().Append(step).Append(Step(b, 1, 0.5f, "b"));
    Frames(10);
    stepHandle.Kill();
    EXPECT_FALSE(seq.IsActive());
    Frames(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, EndlessLoopOfNoLengthRunsOncePerFrameInsteadOfHanging) {
    int calls = 0;
    // A round takes no time, so looping until the frame's time is used up would never end. One
    // round per frame is the rule.
    tweens().CreateSequence().AppendCallback([&] { ++calls; }).SetLoops(-1);
    Frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlayAndSaysSo) {
    ValueTween<float>& running = TweenValue(1.0f, 1.0f);
    Frames(1);
    Sequence& seq = tweens().CreateSequence();
    seq.Append(running);
    // The refused tween adds no length. It goes on by itself and reaches 1 after 60 frames in all.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(context.log.Contains(LogLevel::Warning, "Tween:"));
    EXPECT_TRUE(running.IsActive());
    Frames(59);
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace engine
