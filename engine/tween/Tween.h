#pragma once

#include <functional>

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenEngine;

// Lets only the tween engine construct tweens (through std::make_unique).
class TweenKey {
private:
    TweenKey() = default;
    friend class TweenEngine;
};

// One animation on game time, owned by its scene's TweenEngine (or by the sequence it was put
// in). Make tweens through the engine or the helpers in TransformTweens.h, configure them with
// the chained setters right away, and keep a TweenHandle rather than the reference: the tween is
// deleted in the engine's next Advance after it completes or is killed.
//
// A tween reads its start value when it first plays (after its delay), not when it is made.
// Options take effect only if set before the tween first plays.
class Tween : public Object {
public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween() override;

    Tween& SetEase(Ease ease);
    // Waits this long (game time) before playing; inside a sequence it shifts the tween's slot.
    Tween& SetDelay(float seconds);
    // loops: how many times to play, -1 for ever (0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object, so that KillTarget(object) and the object's destruction kill
    // it. Value tweens already have their target; this is for sequences.
    Tween& SetTarget(Object& target);
    // Plays on unscaled time, so it goes on while the game is paused.
    Tween& SetUnscaledTime(bool unscaled = true);
    // After the last loop. Does not run when the tween is killed without completing.
    Tween& OnComplete(Callback callback);
    // After every loop, the last one included (before OnComplete).
    Tween& OnStepComplete(Callback callback);
    // After every step that changed the tween's values.
    Tween& OnUpdate(Callback callback);

    // Stops the tween. With complete, it first jumps to its end (the end of the current loop
    // when it loops for ever), running its callbacks and OnComplete. A tween inside a sequence
    // kills the whole sequence.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Plays a top-level tween forward by `seconds` at once, as that much game time would; a
    // restored board puts its moving hazards back where they were in their motion.
    void Skip(float seconds);

    // Neither completed nor killed, and its targets still exist.
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;
    bool IsNested() const { return _parent != nullptr; }

    // Length of one loop, or of all loops (negative when it loops for ever). No delay.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended, all loops counted.
    float Elapsed() const { return static_cast<float>(_elapsed); }
    int CompletedLoops() const { return _completedLoops; }
    Ease ease() const { return _ease; }
    LoopType loopType() const { return _loopType; }
    // Null when there is none or it was destroyed.
    Object* target() const { return _target.Get(); }

protected:
    Tween(TweenEngine& engine, float duration, Object* target);

    TweenEngine& engine() const { return _engine; }
    bool relative() const { return _relative; }
    bool started() const { return _started; }
    // Whether the tween was killed during a callback of this step (then stop touching it).
    bool Alive() const;
    // Odd loops of a yoyo play backwards.
    bool Backwards(int loop) const { return _loopType == LoopType::Yoyo && loop % 2 == 1; }
    // Eased progress at this point of this loop (outside [0, 1] only for overshooting curves).
    float Progress(int loop, double loopPosition) const;
    void SetDuration(double duration) { _duration = duration; }
    double LoopDuration() const { return _duration; }
    double FullDuration() const;

    // Called once, when the tween first plays: read start values here.
    virtual void Startup() {}
    // Shows the state at `loopPosition` seconds into loop `loop`.
    virtual void Render(int loop, double loopPosition) = 0;
    // A new loop begins.
    virtual void BeginLoop(int /*loop*/) {}
    virtual bool TargetsAlive() const;
    virtual bool Targets(const Object& object) const;

private:
    friend class Sequence;
    friend class TweenEngine;

    Tween& Root();
    const Tween& Root() const;
    void Start();
    // Plays forward by `seconds`; answers the time left over after the last loop.
    double Walk(double seconds);
    // Top level only: the delay, then Walk, then a completion asked for meanwhile.
    double Update(double seconds);
    // Nested only: moves to a point of the tween's own timeline, either way.
    void Seek(double position);
    // Top level only: jumps to the end and completes.
    void RunFinish();
    void Finish();
    void RenderNow();
    // Runs a callback; answers whether the tween should go on.
    bool Fire(const Callback& callback);

    TweenEngine& _engine;
    Handle<Object> _target;
    bool _hasTarget = false;
    Tween* _parent = nullptr;  // the sequence that owns this tween
    Ease _ease = kDefaultEase;
    LoopType _loopType = LoopType::Restart;
    int _loops = 1;
    double _duration = 0;
    double _delay = 0;
    double _delayElapsed = 0;
    double _elapsed = 0;
    double _loopPosition = 0;
    int _completedLoops = 0;
    bool _relative = false;
    bool _unscaled = false;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _paused = false;
    bool _busy = false;             // inside Update
    bool _finishing = false;        // inside RunFinish
    bool _finishRequested = false;  // Kill(true) from a callback of this very tween
    Callback _onComplete;
    Callback _onStepComplete;
    Callback _onUpdate;
};

// The chained setters again, answering the concrete tween type so that its own options
// (From, Append, ...) can follow them.
template <class Self>
class TweenOptions : public Tween {
public:
    Self& SetEase(Ease ease) { return Me(Tween::SetEase(ease)); }
    Self& SetDelay(float seconds) { return Me(Tween::SetDelay(seconds)); }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return Me(Tween::SetLoops(loops, type)); }
    Self& SetRelative(bool relative = true) { return Me(Tween::SetRelative(relative)); }
    Self& SetTarget(Object& target) { return Me(Tween::SetTarget(target)); }
    Self& SetUnscaledTime(bool unscaled = true) { return Me(Tween::SetUnscaledTime(unscaled)); }
    Self& OnComplete(Callback callback) { return Me(Tween::OnComplete(std::move(callback))); }
    Self& OnStepComplete(Callback callback) { return Me(Tween::OnStepComplete(std::move(callback))); }
    Self& OnUpdate(Callback callback) { return Me(Tween::OnUpdate(std::move(callback))); }

protected:
    using Tween::Tween;

private:
    Self& Me(Tween&) { return static_cast<Self&>(*this); }
};

}  // namespace engine
