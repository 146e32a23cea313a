#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Clock;
class Log;
class Transform;

// Runs the tweens of one scene on game time: the scene advances it once a frame, after the
// routines (`scene.tweens()`). Tweens made before that step play in it; tweens made by a
// callback during it start in the next frame. Callbacks may make, kill and complete any tween,
// their own included.
//
//     TweenEngine& tweens = scene.tweens();
//     tweens.To(image, [&] { return image.alpha; }, [&](float a) { image.alpha = a; }, 0.f, 0.2f)
//         .OnComplete([this] { HideCover(); });
//     tweens.KillTarget(image);  // stops it, HideCover does not run
//
// Transform tweens (MoveTo, ScaleTo, RotateTo, ...) are in TransformTweens.h.
class TweenEngine {
public:
    // Misuse (appending a tween that already plays, ...) is written to `log` when there is one.
    explicit TweenEngine(const Clock& clock, Log* log = nullptr);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    ~TweenEngine();

    // Tweens a value of `target` from its value at start to `end` over `duration` seconds.
    // T is float, Vec2, Vec3, Color or Quat (or any type with a TweenMath).
    template <class T>
    ValueTween<T>& To(Object& target, std::type_identity_t<typename ValueTween<T>::Getter> getter,
                      std::type_identity_t<typename ValueTween<T>::Setter> setter, T end, float duration) {
        auto tween = std::make_unique<ValueTween<T>>(TweenKey{}, *this, target, std::move(getter), std::move(setter),
                                                     end, duration);
        ValueTween<T>& ref = *tween;
        Add(std::move(tween));
        return ref;
    }
    Sequence& CreateSequence();

    // Kills every tween on `target` and every sequence holding one; answers how many top-level
    // tweens stopped. Without complete no OnComplete runs. Transform tweens target the
    // transform's GameObject.
    int KillTarget(const Object& target, bool complete = false);
    int KillTarget(const Transform& transform, bool complete = false);
    // Kills everything without completing.
    void KillAll();
    bool IsTweening(const Object& target) const;
    bool IsTweening(const Transform& transform) const;
    // Top-level tweens and sequences still active.
    int ActiveCount() const;

    // Plays every tween forward by `deltaTime` of game time (unscaled tweens by the clock's
    // unscaled frame time), then drops the finished ones.
    void Advance(float deltaTime);

    Log* log() const { return _log; }

private:
    friend class Sequence;

    void Add(std::unique_ptr<Tween> tween);
    // Takes a top-level tween that has not played yet out of the engine, for a sequence.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Warn(const char* message) const;
    void Compact();

    const Clock& _clock;
    Log* _log;
    std::vector<std::unique_ptr<Tween>> _tweens;
    bool _advancing = false;
};

}  // namespace engine
