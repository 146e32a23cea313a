#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween: it can loop, be killed
// and be nested in another sequence. Each step keeps its own curve; the sequence's own timeline
// is linear unless SetEase gives it a curve.
// Putting a tween in a sequence hands it over: it no longer plays on its own, and its delay
// moves its slot on the timeline. Build the whole sequence before it first plays.
//
//     Sequence& pulse = scene.tweens().CreateSequence();
//     pulse.Append(ScaleTo(label, 1.2f, 0.15f).SetEase(Ease::OutQuint))
//          .Append(ScaleTo(label, 1.0f, 0.15f).SetEase(Ease::InQuint))
//          .AppendCallback([this] { _pulsing = false; });
//     _pulse = pulse;  // a TweenHandle
//
//     // back and forth for ever
//     scene.tweens().CreateSequence()
//          .Append(MoveTo(blade, b, 2.0f).From(a).SetEase(Ease::InOutQuad))
//          .SetLoops(-1, LoopType::Yoyo);
//
//     // wait, then call
//     scene.tweens().CreateSequence().AppendInterval(0.5f).AppendCallback([this] { Hop(); });
//
// Callbacks run whenever the play head passes them, also on the way back of a yoyo loop; a
// callback at the very start runs on the sequence's first step. Killing a tween inside the
// sequence, by handle or by target, or destroying its target, kills the whole sequence.
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence(TweenKey, TweenEngine& engine);
    ~Sequence() override;

    // After everything placed so far.
    Sequence& Append(Tween& tween);
    // At the same time as the tween placed last by Append, Prepend, Insert or Join.
    Sequence& Join(Tween& tween);
    // At the start, pushing everything else later by its length.
    Sequence& Prepend(Tween& tween);
    // At `atTime` seconds from the start; may make the sequence longer.
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atTime, Callback callback);

protected:
    void Render(int loop, double loopPosition) override;
    void BeginLoop(int loop) override;
    bool TargetsAlive() const override;
    bool Targets(const Object& object) const override;

private:
    struct Entry {
        double start = 0;
        std::unique_ptr<Tween> tween;  // null for a callback
        Callback callback;
        double end() const;
    };

    bool CanChange() const;
    // Takes `tween` over from the engine, or answers null (and warns) when it cannot join.
    std::unique_ptr<Tween> Take(Tween& tween);
    void Put(double at, std::unique_ptr<Tween> tween);
    void Shift(double seconds);
    void PlayTo(double time);

    std::vector<Entry> _entries;
    double _lastPlaced = 0;
    double _time = -1;  // the play head on the timeline; below 0 before the first step of a loop
};

}  // namespace engine
