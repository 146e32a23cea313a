#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// A long stall (a debugger, a dragged window) must not become a burst of physics steps.
constexpr float kMaxFrameSeconds = 0.25f;
}  // namespace

int Clock::BeginFrame(float realSeconds) {
    const float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
    ++_frameCount;
    _unscaledDeltaTime = real + _unplayedRealSeconds;
    _unplayedRealSeconds = 0;
    _unscaledTime += _unscaledDeltaTime;
    _deltaTime = real * _timeScale;
    _time += _deltaTime;
    _fixedAccumulator += _deltaTime;
    int steps = 0;
    // A small tolerance keeps 1/60-second frames from drifting a step late through rounding.
    while (_fixedAccumulator + 1e-6f >= kFixedDeltaTime) {
        _fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Clock::BeginFixedStep() {
    _inFixedStep = true;
    _savedDeltaTime = _deltaTime;
    _deltaTime = kFixedDeltaTime;
    _fixedTime += kFixedDeltaTime;
}

void Clock::EndFixedStep() {
    _inFixedStep = false;
    _deltaTime = _savedDeltaTime;
}

}  // namespace engine
