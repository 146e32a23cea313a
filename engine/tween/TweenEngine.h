#pragma once

namespace engine {

class Clock;

// Runs the tweens of one scene on game time.
class TweenEngine {
public:
    explicit TweenEngine(const Clock& clock) : _clock(clock) {}
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    void Advance(float /*deltaTime*/) {}
    void KillAll() {}

private:
    [[maybe_unused]] const Clock& _clock;
};

}  // namespace engine
