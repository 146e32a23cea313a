#pragma once

#include <cstdint>

namespace engine {

// The game clock. Only the engine advances it; game code reads it and never the wall clock.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Game time: scaled, so a timeScale of 0 pauses it.
    float time() const { return _time; }
    float deltaTime() const { return _deltaTime; }
    // Time unaffected by timeScale, for things that must go on while the game is paused.
    float unscaledTime() const { return _unscaledTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Game time of the fixed step being run (or last run).
    float fixedTime() const { return _fixedTime; }
    float timeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return _frameCount; }
    bool inFixedStep() const { return _inFixedStep; }

    // Real time that passed without being played (a frame too long for the game to catch up
    // with): counted into the next frame's unscaled time only, so that what a player times in
    // real time (a long press, the hint's offer) keeps to the wall clock while the game itself
    // runs in slow motion.
    void AddRealTime(float seconds) { _unplayedRealSeconds += seconds; }

    // Starts a frame of `realSeconds` and answers how many fixed steps it holds.
    int BeginFrame(float realSeconds);
    // Brackets one fixed step so deltaTime reads the fixed step inside FixedUpdate.
    void BeginFixedStep();
    void EndFixedStep();

private:
    float _time = 0;
    float _deltaTime = 0;
    float _unscaledTime = 0;
    float _unscaledDeltaTime = 0;
    float _unplayedRealSeconds = 0;
    float _fixedTime = 0;
    float _fixedAccumulator = 0;
    float _timeScale = 1;
    float _savedDeltaTime = 0;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
