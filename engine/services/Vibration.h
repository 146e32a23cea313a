#pragma once

#include <vector>

namespace engine {

// The device's vibration motor. Acts on phones and tablets only, and only while the player
// allows it; every request is recorded, so tests can read the pulses the game asked for.
class Vibration {
public:
    void Init(bool handheld) {
        _handheld = handheld;
        _initialised = true;
    }
    bool initialised() const { return _initialised; }
    void Vibrate(int milliseconds) {
        _requested.push_back(milliseconds);
        if (_handheld && _enabled) _performed.push_back(milliseconds);
    }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }
    const std::vector<int>& requested() const { return _requested; }
    const std::vector<int>& performed() const { return _performed; }
    void Clear() {
        _requested.clear();
        _performed.clear();
    }

private:
    bool _handheld = false;
    bool _initialised = false;
    bool _enabled = true;
    std::vector<int> _requested;
    std::vector<int> _performed;
};

}  // namespace engine
