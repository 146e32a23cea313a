#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

namespace engine {

// How values of a type blend and add. Lerp is not clamped: Back and Elastic curves overshoot.
template <class T>
struct TweenMath;

template <>
struct TweenMath<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
};
template <>
struct TweenMath<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
};
template <>
struct TweenMath<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
};
template <>
struct TweenMath<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};
template <>
struct TweenMath<Quat> {
    static Quat Lerp(Quat a, Quat b, float t) { return Quat::Slerp(a, b, t); }
    // Relative rotations turn further from the start.
    static Quat Add(Quat a, Quat b) { return (a * b).Normalized(); }
};

// The blend a tween shows: exactly `a` at 0 and exactly `b` at 1, so a tween ends on its value.
template <class T>
T Interpolate(const T& a, const T& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return TweenMath<T>::Lerp(a, b, t);
}

// Tweens one value of a target through a getter and a setter. The getter and setter run only
// while the target exists, so they may capture the target (or parts of it) by reference.
//
// A typed helper for your own component is a few lines, for example:
//
//     ValueTween<float>& FadeTo(Image& image, float alpha, float duration) {
//         return image.scene().tweens().To(
//             image, [&image] { return image.color.a; },
//             [&image](float a) { image.color.a = a; }, alpha, duration);
//     }
template <class T>
class ValueTween final : public TweenOptions<ValueTween<T>> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // The value at eased progress `e` between start and end: replaces the straight blend for
    // paths such as jumps and shakes.
    using Blend = std::function<T(const T& start, const T& end, float e)>;
    // Settles the end value once the start is known (a shortest turn, a look-at).
    using EndRule = std::function<T(const T& start, const T& end)>;

    ValueTween(TweenKey, TweenEngine& engine, Object& target, Getter getter, Setter setter, T end, float duration)
        : TweenOptions<ValueTween<T>>(engine, duration, &target),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(end),
          _requestedEnd(end) {}

    // Plays from `value` instead of the value at start, and shows `value` at once.
    ValueTween& From(T value) {
        _from = value;
        if (this->target()) _setter(value);
        return *this;
    }
    ValueTween& SetBlend(Blend blend) {
        _blend = std::move(blend);
        return *this;
    }
    ValueTween& SetEndRule(EndRule rule) {
        _endRule = std::move(rule);
        return *this;
    }

    // Known once the tween has started.
    const T& startValue() const { return _start; }
    const T& endValue() const { return _end; }

protected:
    void Startup() override {
        _start = _from ? *_from : this->target() ? _getter() : T{};
        if (this->relative()) {
            _end = TweenMath<T>::Add(_start, _requestedEnd);
        } else if (_endRule) {
            _end = _endRule(_start, _requestedEnd);
        }
    }

    void Render(int loop, double loopPosition) override {
        if (!this->target()) return;
        const float e = this->Progress(loop, loopPosition);
        _setter(_blend ? _blend(_start, _end, e) : Interpolate(_start, _end, e));
    }

private:
    Getter _getter;
    Setter _setter;
    Blend _blend;
    EndRule _endRule;
    std::optional<T> _from;
    T _start{};
    T _end;
    T _requestedEnd;
};

}  // namespace engine
