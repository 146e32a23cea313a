/*
 * Plays one animation through its delay, loops and callbacks, and lets it be killed or finished at
 * any point, even from its own callbacks. Update uses up the delay, then Walk plays through the
 * loops, showing each state through the virtual Render; Seek moves a nested tween either way.
 * _elapsed, _completedLoops and _loopPosition together form the play position and must change
 * together. Kill, Pause and Alive act on the outermost parent, so a nested tween shares its
 * sequence's fate.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Frame times summed in floats miss a round end by a few microseconds; a step this close to
// the end of a loop reaches it, so a 1 s tween ends on frame 60 at 60 fps.
constexpr double kEpsilon = 1e-5;
}  // namespace

Tween::Tween(TweenEngine& engine, float duration, Object* target)
    : _engine(engine), _target(target), _hasTarget(target != nullptr), _duration(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    _target = &target;
    _hasTarget = true;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    _onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

const Tween& Tween::Root() const {
    const Tween* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

void Tween::Kill(bool complete) {
    Tween& root = Root();
    if (&root != this) {
        root.Kill(complete);
        return;
    }
    if (_killed || _completed) return;
    // With its target gone there is nothing to show the end on, so even Kill(true) just stops,
    // without OnComplete.
    if (!complete || !TargetsAlive()) {
        _killed = true;
        return;
    }
    if (_finishing) return;
    if (_busy) {
        // Finishing here would play the timeline again from inside itself; the step that runs
        // this callback stops and finishes instead.
        _finishRequested = true;
        return;
    }
    RunFinish();
}

void Tween::Pause() { Root()._paused = true; }
void Tween::Play() { Root()._paused = false; }

bool Tween::IsActive() const {
    const Tween& root = Root();
    return !root._killed && !root._completed && root.TargetsAlive();
}

bool Tween::IsPlaying() const { return IsActive() && !Root()._paused; }

// Reads this tween's own flag, not the root's: a nested tween can be complete while its sequence
// is still active.
bool Tween::IsComplete() const { return _completed; }

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(_duration);
    return _loops < 0 ? -1.0f : static_cast<float>(_duration * _loops);
}

double Tween::FullDuration() const { return _loops < 0 ? HUGE_VAL : _duration * _loops; }

bool Tween::Alive() const {
    const Tween& root = Root();
    // A pending finish counts as not alive, so Walk returns early and Update can run the finish.
    return !root._killed && !root._finishRequested;
}

float Tween::Progress(int loop, double loopPosition) const {
    // A loop of no length shows its end, or its start when it plays backwards, without dividing by
    // zero.
    double t = _duration > kEpsilon ? loopPosition / _duration : 1.0;
    if (Backwards(loop)) t = 1.0 - t;
    return Evaluate(_ease, static_cast<float>(t));
}

// _hasTarget tells a tween that never had a target from one whose target was destroyed; both
// handles read null.
bool Tween::TargetsAlive() const { return !_hasTarget || _target.Get() != nullptr; }

bool Tween::Targets(const Object& object) const { return _hasTarget && _target.Get() == &object; }

void Tween::Start() {
    _started = true;
    Startup();
}

bool Tween::Fire(const Callback& callback) {
    if (callback) {
        // A copy, so that a callback that replaces itself does not destroy what is running.
        Callback run = callback;
        run();
    }
    return Alive();
}

void Tween::RenderNow() {
    Render(_completedLoops, _loopPosition);
    if (Alive()) Fire(_onUpdate);
}

double Tween::Walk(double seconds) {
    if (_completed) return seconds;
    if (!_started) Start();
    for (;;) {
        const double space = _duration - _loopPosition;
        if (seconds < space - kEpsilon) {
            _loopPosition += seconds;
            _elapsed += seconds;
            RenderNow();
            return 0;
        }
        // Time left over carries into the next loop: two 1 s loops given 2.5 s leave 1.5 after the
        // first and return 0.5 after the second.
        seconds = std::max(0.0, seconds - space);
        _elapsed += space;
        _loopPosition = _duration;
        // Must come before the counter moves on, since the loop number decides which way a yoyo
        // loop plays.
        RenderNow();
        if (!Alive()) return 0;
        ++_completedLoops;
        if (!Fire(_onStepComplete)) return 0;
        if (_loops >= 0 && _completedLoops >= _loops) {
            _completed = true;
            Fire(_onComplete);
            return seconds;
        }
        _loopPosition = 0;
        BeginLoop(_completedLoops);
        if (!Alive()) return 0;
        // An endless loop of no length plays once a step rather than for ever.
        if (_loops < 0 && _duration <= kEpsilon) return 0;
    }
}

void Tween::Skip(float seconds) {
    if (_parent || _killed || !(seconds > 0.0f)) return;
    Update(seconds);
}

double Tween::Update(double seconds) {
    _busy = true;
    double left = 0;
    if (_delayElapsed < _delay) {
        const double wait = _delay - _delayElapsed;
        if (seconds < wait - kEpsilon) {
            _delayElapsed += seconds;
            // Below 0 means still waiting. A remainder of exactly 0 still enters Walk, so the
            // tween starts on the step that ends its delay.
            seconds = -1;
        } else {
            _delayElapsed = _delay;
            seconds = std::max(0.0, seconds - wait);
        }
    }
    if (seconds >= 0) left = Walk(seconds);
    _busy = false;
    if (_finishRequested && !_killed) RunFinish();
    return left;
}

void Tween::Seek(double position) {
    position = std::clamp(position, 0.0, FullDuration());
    if (_completed && position >= _elapsed) return;
    if (!_started || position > _elapsed) {
        Walk(position - _elapsed);
        return;
    }
    if (position == _elapsed) return;
    // Backwards, on the way back of a yoyo sequence: no callbacks of this tween's own.
    _completed = false;
    int loop = 0;
    double at = 0;
    if (_duration > kEpsilon && position > 0) {
        // A position on a boundary belongs to the loop ending there: with three 1 s loops, 2.0
        // gives loop 1 at 1.0, and 2.5 gives loop 2 at 0.5.
        loop = std::clamp(static_cast<int>(std::ceil(position / _duration)) - 1, 0, std::max(0, _loops - 1));
        at = std::min(position - loop * _duration, _duration);
    }
    _completedLoops = loop;
    _loopPosition = at;
    _elapsed = position;
    // OnUpdate still runs here; OnStepComplete and OnComplete do not.
    RenderNow();
}

void Tween::RunFinish() {
    // Cleared first, because Alive answers false while it is set and would stop Finish early.
    _finishRequested = false;
    _finishing = true;
    Finish();
    _finishing = false;
}

void Tween::Finish() {
    _delayElapsed = _delay;
    if (!_started) Start();
    if (_loops >= 0) {
        Walk(std::max(0.0, FullDuration() - _elapsed) + kEpsilon);
    } else {
        // An endless tween has no last loop, so only the current one is taken to its end, without
        // OnStepComplete.
        _elapsed += _duration - _loopPosition;
        _loopPosition = _duration;
        RenderNow();
    }
    // A finite tween that completed in Walk has already run OnComplete; returning here keeps it
    // from running twice.
    if (!Alive() || _completed) return;
    _completed = true;
    Fire(_onComplete);
}

}  // namespace engine
