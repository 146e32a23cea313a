#pragma once

#include <deque>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/math/Vec2.h"

namespace engine {

// Plays pointer gestures into the real pointer for headless runs and tests, one frame's worth
// of changes per frame, so they take the same path through the input actions as a finger.
class ScriptedPointer {
public:
    explicit ScriptedPointer(Pointer& pointer) : _pointer(pointer) {}

    struct Change {
        enum class Kind { Move, Press, Release } kind = Kind::Move;
        Vec2 position;
    };

    // Queues one frame of changes after the frames already queued.
    void QueueFrame(std::vector<Change> changes) { _frames.push_back(std::move(changes)); }
    // Press at `from` in one frame, reach `to` in `moveFrames` even steps, release in the frame
    // after that.
    void Drag(Vec2 from, Vec2 to, int moveFrames = 1);
    // A frame in which nothing changes.
    void Wait(int frames = 1);

    bool idle() const { return _frames.empty(); }
    std::size_t pendingFrames() const { return _frames.size(); }
    void Clear() { _frames.clear(); }

    // Applies the next frame's changes to the pointer; called by the input system.
    void Tick();

private:
    Pointer& _pointer;
    std::deque<std::vector<Change>> _frames;
};

}  // namespace engine
