#pragma once

namespace engine {

// Easing curves: the Penner set. Each maps progress t in [0, 1] to eased progress, 0 at 0 and
// 1 at 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Used by every tween that names no curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A pure function of t; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// How a tween with several loops plays each repetition.
enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // odd loops play backwards, so the tween goes back and forth
};

}  // namespace engine
