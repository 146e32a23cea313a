/*
 * Calls a step function frame after frame with the measured, capped time between calls, until it
 * answers false. In a browser the loop state lives on the heap and travels through the page's
 * callback as a raw pointer; natively a plain loop does the timing and the waiting.
 */
#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <chrono>
#include <thread>
#endif

namespace engine::platform {

namespace {
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrameSeconds = 0.1;
}  // namespace

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    FrameStep step;
    double lastMs = -1;
};

void BrowserFrame(void* data) {
    auto* loop = static_cast<BrowserLoop*>(data);
    const double now = emscripten_get_now();
    // A negative lastMs marks the first frame, which has no earlier time to measure from.
    const double seconds = loop->lastMs < 0 ? kFirstFrameSeconds : (now - loop->lastMs) / 1000.0;
    loop->lastMs = now;
    if (loop->step(static_cast<float>(std::min(seconds, kLongestFrameSeconds)))) return;
    emscripten_cancel_main_loop();
    // Takes back the pointer RunFrames released, freeing the state and the step it holds.
    std::unique_ptr<BrowserLoop> done(loop);
}

}  // namespace

void RunFrames(FrameStep step, std::function<double()>) {
    // The page owns the loop from here on; the last frame gives it back.
    auto loop = std::make_unique<BrowserLoop>();
    loop->step = std::move(step);
    // A rate of 0 selects the browser's animation frames; false makes this call return normally.
    emscripten_set_main_loop_arg(BrowserFrame, loop.release(), 0, false);
}

#else

// By value as in the browser, whose loop keeps the step.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void RunFrames(FrameStep step, std::function<double()> minFrameSeconds) {
    using Clock = std::chrono::steady_clock;
    double seconds = kFirstFrameSeconds;
    Clock::time_point last = Clock::now();
    while (step(static_cast<float>(seconds))) {
        const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - last).count(); };
        const double least = minFrameSeconds ? minFrameSeconds() : 0.0;
        if (elapsed() < least) std::this_thread::sleep_for(std::chrono::duration<double>(least - elapsed()));
        // Read after the sleep, so waiting counts: 4 ms of work with a 10 ms minimum gives about
        // 0.010.
        seconds = std::min(elapsed(), kLongestFrameSeconds);
        last = Clock::now();
    }
}

#endif

}  // namespace engine::platform
