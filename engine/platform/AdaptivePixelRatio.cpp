#include "engine/platform/AdaptivePixelRatio.h"

#include <algorithm>

namespace engine::platform {

AdaptivePixelRatio::AdaptivePixelRatio(float deviceRatio, float limit) {
    const float device = deviceRatio > 0 ? deviceRatio : 1;
    _lowest = std::min(device, 1.0f);
    _ratio = std::max(std::min(device, limit), _lowest);
}

bool AdaptivePixelRatio::AddFrame(float seconds) {
    if (_ratio <= _lowest) return false;
    ++_frames;
    if (seconds > kLongFrameSeconds) ++_long;
    if (_long >= kLongFramesToStep) {
        // Within a tenth of the floor is the floor: a ratio of 1.05 costs as much and looks no better.
        const float next = _ratio * kStep;
        _ratio = next - _lowest < 0.1f ? _lowest : next;
        _frames = 0;
        _long = 0;
        return true;
    }
    if (_frames >= kWindowFrames) {
        _frames = 0;
        _long = 0;
    }
    return false;
}

}  // namespace engine::platform
