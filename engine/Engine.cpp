/*
 * Turns real time into frames of the current scene, either one of a given length or as many
 * fixed-length ones as the elapsed time covers. Both ways end in the same step: the clock first,
 * then fixed steps, input hooks, the scene's updates and, when asked, drawing. The scene manager
 * closes the step, even with no scene loaded.
 */
#include "engine/Engine.h"

#include <algorithm>

namespace engine {

void Engine::Frame(float realSeconds) { Step(realSeconds, true); }

int Engine::Advance(float realSeconds, const std::function<void()>& beforeEach) {
    _unplayedSeconds += std::max(0.0f, realSeconds);
    constexpr double kStep = LOGIC_FRAME_SECONDS;
    // Float frame times of 1/N s add up a hair short of whole logic frames.
    constexpr double kTolerance = 1e-6;
    int frames = 0;
    // The tolerance can leave the balance a hair below zero, which the next call makes up.
    while (_unplayedSeconds + kTolerance >= kStep && frames < MAX_LOGIC_FRAMES_PER_DRAW) {
        _unplayedSeconds -= kStep;
        ++frames;
    }
    // A 0.25 s stall holds 15 logic frames: 6 run, and the other 0.15 s goes to the clock as real
    // time only.
    if (frames == MAX_LOGIC_FRAMES_PER_DRAW && _unplayedSeconds + kTolerance >= kStep) {
        _context.clock.AddRealTime(static_cast<float>(_unplayedSeconds));
        _unplayedSeconds = 0;
    }
    for (int i = 0; i < frames; ++i) {
        if (beforeEach) beforeEach();
        // Only the last logic frame draws, so catching up costs one picture.
        Step(LOGIC_FRAME_SECONDS, i + 1 == frames);
    }
    if (frames == 0) {
        // Nothing moved, but the screen still wants its picture.
        if (Scene* scene = _scenes.current()) {
            for (auto& hook : renderHooks) hook(*scene);
        }
    }
    return frames;
}

void Engine::Step(float realSeconds, bool draw) {
    Clock& clock = _context.clock;
    const int steps = clock.BeginFrame(realSeconds);
    Scene* scene = _scenes.current();
    if (scene) {
        for (int i = 0; i < steps; ++i) scene->FixedStep();
    }
    for (auto& hook : inputHooks) hook();
    if (scene) {
        scene->StartPending();
        scene->UpdateAll();
        scene->ResumeRoutines();
        scene->AdvanceTweens(clock.deltaTime());
        if (draw) {
            for (auto& hook : renderHooks) hook(*scene);
        }
        scene->FlushDestroyed();
    }
    _scenes.EndFrame();
}

// `stop` is asked after a frame, so one runs even if it already holds. For 1 s in frames of 0.25 s
// the bound is 6.
int Engine::RunFor(float gameSeconds, float frameSeconds, const std::function<bool()>& stop) {
    const float end = _context.clock.time() + gameSeconds;
    int frames = 0;
    // Paused game time would never reach the end; bound the frames as well.
    const int maxFrames = static_cast<int>(gameSeconds / frameSeconds) + 2;
    while (_context.clock.time() + 1e-6f < end && frames < maxFrames) {
        Frame(frameSeconds);
        ++frames;
        if (stop && stop()) break;
    }
    return frames;
}

}  // namespace engine
