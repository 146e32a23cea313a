#pragma once

#include <vector>

#include "sim/HeadlessReport.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Quillmarch::app {

class OffscreenView;

// Draws every frame of a headless run on an offscreen view, as fast as the machine allows, and
// times each drawing to its end on the GL side.
class HeadlessTimedemo {
public:
    HeadlessTimedemo() = default;
    HeadlessTimedemo(const HeadlessTimedemo&) = delete;
    HeadlessTimedemo& operator=(const HeadlessTimedemo&) = delete;

    // The view and this must outlive the engine's frames.
    void Start(engine::Engine& engine, OffscreenView& view);
    sim::RenderSummary Summary() const;

private:
    struct Sample {
        double ms;
        int drawCalls;
        long triangles;
        long shadowTriangles;
    };
    std::vector<Sample> _samples;
};

}  // namespace Quillmarch::app
