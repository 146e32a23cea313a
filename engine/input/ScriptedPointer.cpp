/*
 * Turns gestures into a queue of frames and plays one frame per Tick through the pointer's
 * setters.
 */
#include "engine/input/ScriptedPointer.h"

namespace engine {

void ScriptedPointer::Drag(Vec2 from, Vec2 to, int moveFrames) {
    using Kind = Change::Kind;
    // The move comes before the press, so the press happens at the start point.
    QueueFrame({{Kind::Move, from}, {Kind::Press, from}});
    // At least one step is needed to reach `to`, and it keeps the division below from being by
    // zero.
    if (moveFrames < 1) moveFrames = 1;
    for (int i = 1; i <= moveFrames; ++i) {
        // With moveFrames = 2, t is 0.5 and then 1, so the whole drag takes four frames.
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        QueueFrame({{Kind::Move, from + (to - from) * t}});
    }
    QueueFrame({{Kind::Release, to}});
}

void ScriptedPointer::Wait(int frames) {
    for (int i = 0; i < frames; ++i) QueueFrame({});
}

void ScriptedPointer::Tick() {
    if (_frames.empty()) return;
    const std::vector<Change> changes = std::move(_frames.front());
    _frames.pop_front();
    for (const Change& c : changes) {
        switch (c.kind) {
            case Change::Kind::Move:
                _pointer.SetPosition(c.position);
                break;
            case Change::Kind::Press:
                _pointer.SetPressed(true);
                break;
            case Change::Kind::Release:
                _pointer.SetPressed(false);
                break;
        }
    }
}

}  // namespace engine
