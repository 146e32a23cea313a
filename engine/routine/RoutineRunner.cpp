/*
 * Keeps one entry per started routine, resumes the innermost step of each when its wait is over,
 * and destroys frames that ended or were stopped. Stopping marks an entry, and Compact erases it
 * later. The roots in _executing are spared from destruction, and while there are any, Start and
 * StopEverything hold Compact back, so the indices used by ResumeDue stay good.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/time/Clock.h"

namespace engine {

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
    // The empty id has value 0, which no started routine gets because counting begins at 1.
    if (!routine.Valid() || routine.Done()) return {};
    Entry e;
    e.id = RoutineId{_nextId++};
    e.ownerKey = &owner;
    e.owner = Handle<Component>(&owner);
    // Release takes the frame out of the parameter, whose destructor would otherwise destroy it;
    // the entry owns it from here.
    e.root = routine.Release();
    // Must be set before the first resume, because the waits read the clock through it.
    e.root.promise().runner = this;
    const RoutineId id = e.id;
    Routine::Handle root = e.root;
    _entries.push_back(std::move(e));

    _executing.push_back(root);
    root.resume();
    _executing.pop_back();

    // The first step may have started further routines and moved the entries, so this one is
    // looked up again by id.
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& x) { return x.id == id; });
    if (it != _entries.end() && (it->root.done() || it->stopped)) Finish(*it);
    if (_executing.empty()) Compact();
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (Entry& e : _entries) {
        if (e.id == id) Finish(e);
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Entry& e : _entries) {
        // Compares the plain address; the owner handle serves ResumeDue, which ends routines whose
        // handle has become empty.
        if (e.ownerKey == &owner) Finish(e);
    }
}

void RoutineRunner::StopEverything() {
    for (Entry& e : _entries) Finish(e);
    if (_executing.empty()) Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    // A routine that stopped itself no longer counts, even while its frame is still running.
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.stopped && e.root; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped && e.root; }));
}

void RoutineRunner::ResumeDue() {
    // Routines started during this pass wait for the next frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped || !_entries[i].root) continue;
        if (!_entries[i].owner) {
            Finish(_entries[i]);
            continue;
        }
        const Routine::Handle root = _entries[i].root;
        const Routine::Handle step = Innermost(root);
        if (!IsDue(step)) continue;
        // The root is pushed even when a nested step runs, because IsExecuting looks for roots and
        // the whole chain must survive the step.
        _executing.push_back(root);
        Resume(step);
        _executing.pop_back();
        // The vector may have grown during the step; index again.
        if (root.done() || _entries[i].stopped) Finish(_entries[i]);
    }
    Compact();
}

// Only the last routine in the chain has a current wait; those above it are waiting for their
// child.
Routine::Handle RoutineRunner::Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

void RoutineRunner::Resume(Routine::Handle step) {
    step.resume();
    // Say A awaits B and B awaits C. When C ends, B resumes; if B ends too, A resumes in the same
    // pass, but if B waits again the loop stops. A root has no parent, so its end returns.
    while (step.done()) {
        Routine::Handle parent = step.promise().parent;
        if (!parent) return;
        parent.promise().child = {};
        // The parent's frame destroys `step` as it goes on.
        step = parent;
        parent.resume();
    }
}

bool RoutineRunner::IsDue(Routine::Handle h) const {
    const auto& p = h.promise();
    // Both limits must be reached; WaitFrame sets the time to 0, which leaves the frame to decide.
    return _clock.frameCount() >= p.readyFrame && _clock.time() >= p.readyTime;
}

bool RoutineRunner::IsExecuting(Routine::Handle h) const {
    return std::find(_executing.begin(), _executing.end(), h) != _executing.end();
}

void RoutineRunner::Finish(Entry& e) {
    e.stopped = true;
    // A routine that stops itself runs on to its next wait and is destroyed afterwards.
    if (e.root && !IsExecuting(e.root)) {
        // Destroying the root also destroys the nested routines, since each lives in its caller's
        // frame. Clearing the handle makes a second Finish harmless.
        e.root.destroy();
        e.root = {};
    }
}

void RoutineRunner::Compact() {
    for (Entry& e : _entries) {
        // Catches routines that stopped while executing, whose frames Finish had to leave alone.
        if (e.stopped && e.root && !IsExecuting(e.root)) {
            e.root.destroy();
            e.root = {};
        }
    }
    std::erase_if(_entries, [](const Entry& e) { return e.stopped && !e.root; });
}

}  // namespace engine
