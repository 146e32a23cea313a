#pragma once

#include <functional>
#include <vector>

#include "engine/Context.h"
#include "engine/services/SceneManager.h"

namespace engine {

// Runs frames of the current scene, in the engine's fixed order.
class Engine {
public:
    explicit Engine(Context& context) : _context(context), _scenes(context) {
        inputHooks.push_back([&input = context.input] { input.Update(); });
    }

    Context& context() { return _context; }
    SceneManager& scenes() { return _scenes; }
    Scene* scene() { return _scenes.current(); }

    // Step 3 of the frame: input devices deliver their notifications (the input system is the
    // first hook).
    std::vector<std::function<void()>> inputHooks;
    // Step 8: draw, then take the screen captures asked for.
    std::vector<std::function<void(Scene&)>> renderHooks;

    // The game's own frame: what moves, fights and waits advances in frames of this much real
    // time, whatever the rate at which the screen is drawn (see Advance).
    static constexpr float LOGIC_FRAME_SECONDS = 1.0f / 60.0f;
    // A drawn frame longer than this many logic frames plays in slow motion rather than as a
    // burst of them (a stall must not snowball); the time dropped still counts as real time.
    static constexpr int MAX_LOGIC_FRAMES_PER_DRAW = 6;

    // One whole frame of `realSeconds` (scaled by timeScale for game time).
    void Frame(float realSeconds);
    // One drawn frame of `realSeconds`: the logic frames of LOGIC_FRAME_SECONDS that fit in the
    // time so far, the rest carried over to the next call, then one drawing. So a game plays the
    // same, move for move, at any rate from 10 frames a second to 1000. Answers the logic frames
    // run.
    // `beforeEach`, when given, runs before every logic frame (a script's input, read as often as
    // the game reads its own).
    int Advance(float realSeconds, const std::function<void()>& beforeEach = {});
    // Frames of `frameSeconds` until `gameSeconds` of game time have passed or `stop` says so.
    // Answers the number of frames run.
    int RunFor(float gameSeconds, float frameSeconds, const std::function<bool()>& stop = {});

private:
    Context& _context;
    SceneManager _scenes;
    // Real time passed to Advance and not yet played.
    double _unplayedSeconds = 0;

    void Step(float realSeconds, bool draw);
};

}  // namespace engine
