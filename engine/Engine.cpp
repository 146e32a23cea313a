/*
 * Drives the frame: the clock turns real seconds into a number of fixed steps, then come the input
 * hooks, the scene's updates, routines and tweens, and the render hooks, with destroyed objects
 * flushed last. Input hooks run even without a scene. RunFor repeats this by game time.
 */
#include "engine/Engine.h"

namespace engine {

void Engine::Frame(float realSeconds) {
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
        for (auto& hook : renderHooks) hook(*scene);
        scene->FlushDestroyed();
    }
    _scenes.EndFrame();
}

int Engine::RunFor(float gameSeconds, float frameSeconds, const std::function<bool()>& stop) {
    const float end = _context.clock.time() + gameSeconds;
    int frames = 0;
    // Paused game time would never reach the end; bound the frames as well.
    const int maxFrames = static_cast<int>(gameSeconds / frameSeconds) + 2;
    // For 1 second of game time in frames of 0.25, at most 4 + 2 = 6 frames run, even if the clock
    // stands still.
    while (_context.clock.time() + 1e-6f < end && frames < maxFrames) {
        Frame(frameSeconds);
        ++frames;
        if (stop && stop()) break;
    }
    return frames;
}

}  // namespace engine
