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

    // One whole frame of `realSeconds` (scaled by timeScale for game time).
    void Frame(float realSeconds);
    // Frames of `frameSeconds` until `gameSeconds` of game time have passed or `stop` says so.
    // Answers the number of frames run.
    int RunFor(float gameSeconds, float frameSeconds, const std::function<bool()>& stop = {});

private:
    Context& _context;
    SceneManager _scenes;
};

}  // namespace engine
