#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {

// A weak reference to a tween or sequence that is safe to keep: it reads as not active once the
// tween completed, was killed or lost its target, and every call on it is then harmless.
//
//     TweenHandle _turn = RotateTo(transform(), {0, yaw, 0}, 1.0f);
//     ...
//     _turn.Kill();  // no OnComplete
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : _tween(&tween) {}

    bool IsActive() const {
        const Tween* t = _tween.Get();
        return t && t->IsActive();
    }
    bool IsPlaying() const {
        const Tween* t = _tween.Get();
        return t && t->IsPlaying();
    }
    explicit operator bool() const { return IsActive(); }

    // See Tween::Kill. Does nothing once the tween is not active.
    void Kill(bool complete = false) {
        if (Tween* t = _tween.Get(); t && t->IsActive()) t->Kill(complete);
    }
    void Pause() {
        if (Tween* t = _tween.Get()) t->Pause();
    }
    void Play() {
        if (Tween* t = _tween.Get()) t->Play();
    }
    void Reset() { _tween.Reset(); }
    // The tween while it still exists (it may no longer be active), else null.
    Tween* Get() const { return _tween.Get(); }

private:
    Handle<Tween> _tween;
};

}  // namespace engine
