#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

class RoutineRunner;

// A timed routine: a coroutine that waits with `co_await WaitFrame{}` or
// `co_await WaitSeconds{s}` (game time) and may `co_await` another Routine to run it to its end.
// It is started by a component (Component::StartRoutine) and stops with it.
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        // What the routine waits for while suspended.
        std::uint64_t readyFrame = 0;
        float readyTime = 0;
        // Set while this routine awaits a nested one.
        coro::coroutine_handle<promise_type> child{};
        coro::coroutine_handle<promise_type> parent{};

        Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // An ended routine stays suspended until its owner destroys it; whoever resumed it hands
        // control back to the routine that awaited it (RoutineRunner::Resume). No awaiter here
        // transfers to another coroutine: browsers without WebAssembly tail calls run them too.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it as a nested step at once, up to its first wait; the caller goes
    // on when it ends.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(Handle caller) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h{};
};

// Resume on the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume once this much game time has passed.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
