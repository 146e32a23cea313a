/*
 * Computes the easing curves from a small set of helpers. Evaluate settles both ends first, then
 * picks a formula for the progress in between. Most out curves are the in curve turned round, 1 -
 * in(1 - t), and most in-out curves are built by InOut from an in curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas, each arc meeting the next at 1. At t = 2/d the second arc gives 7.5625 *
// (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1, so changing one constant alone makes the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in curve: the in curve on the first half, its mirror on the second.
template <class In>
float InOut(In in, float t) {
    // The halves meet at 0.5 because in(1) is 1. With a square as the in curve, t = 0.75 gives
    // in(0.5) = 0.25 and so 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) * 0.5f : 1.0f - in(2 - 2 * t) * 0.5f;
}

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }

// The power alone would give 2^-10, about 0.001, at t = 0; the check makes the curve start at
// exactly 0.
float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
// Negative until t reaches kBack / (kBack + 1), about 0.63, which is the pull backwards before the
// move.
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// Uses the larger constant because InOut halves the curve, and the dip below 0 with it.
float InBackInOut(float t) { return (kBackInOut + 1) * t * t * t - kBackInOut * t * t; }
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // The sine repeats every 3 units of 10 * t. The extra 0.75 is a quarter of that, so the wave
    // peaks at t = 1 and the curve arrives at 1.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float InElasticInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // The same wave with a period of 4.5, so the quarter offset becomes 1.125.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 11.125f) * (2 * kPi / 4.5f));
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0.0f;  // also NaN
    // Returning here makes every curve end at exactly 1, free of rounding, and keeps the helpers
    // within their range, such as the square root in InCirc.
    if (t >= 1) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOut([](float x) { return x * x; }, t);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOut([](float x) { return InPow(x, 3); }, t);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOut([](float x) { return InPow(x, 4); }, t);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOut([](float x) { return InPow(x, 5); }, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - InExpo(1 - t);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return 1.0f - InCirc(1 - t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1.0f - InBack(1 - t);
        case Ease::InOutBack:
            return InOut(InBackInOut, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return 1.0f - InElastic(1 - t);
        case Ease::InOutElastic:
            return InOut(InElasticInOut, t);
        case Ease::InBounce:
            // The bounce is written as an out curve, so here the in curve is the one derived by
            // turning it round.
            return 1.0f - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut([](float x) { return 1.0f - OutBounce(1 - x); }, t);
    }
    // Reached only by a value that is none of the enumerators, which then plays as linear.
    return t;
}

}  // namespace engine
