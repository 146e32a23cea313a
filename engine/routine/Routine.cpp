/*
 * Records in a routine's promise what it waits for, and links nested routines to their callers, so
 * that the runner can find the step to resume and the moment for it.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineRunner.h"
#include "engine/time/Clock.h"

namespace engine {

bool Routine::await_suspend(Handle caller) noexcept {
    // The caller keeps ownership through this Routine object living in its frame.
    _h.promise().runner = caller.promise().runner;
    _h.promise().parent = caller;
    caller.promise().child = _h;
    _h.resume();
    if (!_h.done()) return true;
    // The nested routine ended without waiting, so it is unlinked, and false lets the caller
    // continue at once.
    caller.promise().child = {};
    return false;
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.readyFrame = p.runner ? p.runner->clock().frameCount() + 1 : 0;
    // Clears the time left by an earlier WaitSeconds, which could otherwise hold this wait back.
    p.readyTime = 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    // Even a wait of zero seconds lasts until the next frame.
    p.readyFrame = p.runner ? p.runner->clock().frameCount() + 1 : 0;
    p.readyTime = p.runner ? p.runner->clock().time() + seconds : 0;
}

}  // namespace engine
