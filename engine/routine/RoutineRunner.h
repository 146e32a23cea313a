#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

namespace engine {

class Clock;
class Component;

// Identifies one running routine, for stopping it early.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

// Runs the routines of one scene. Each routine belongs to a component and stops when the
// component is destroyed or its object deactivated.
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& clock) : _clock(clock) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine's first step at once, inside this call, then keeps it until it ends.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    // Resumes every routine whose wait is over. Called once per frame by the engine.
    void ResumeDue();
    std::size_t Count() const;

    const Clock& clock() const { return _clock; }

private:
    struct Entry {
        RoutineId id;
        const Component* ownerKey = nullptr;
        Handle<Component> owner;
        Routine::Handle root{};
        bool stopped = false;
    };
    static Routine::Handle Innermost(Routine::Handle h);
    // Resumes `step`; each routine that ends then hands control back, in the same frame, to the
    // routine that awaited it.
    static void Resume(Routine::Handle step);
    bool IsDue(Routine::Handle h) const;
    void Finish(Entry& e);
    bool IsExecuting(Routine::Handle h) const;
    void Compact();

    const Clock& _clock;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    // Roots being resumed right now, innermost last; a frame that is running is never destroyed.
    std::vector<Routine::Handle> _executing;
};

}  // namespace engine
