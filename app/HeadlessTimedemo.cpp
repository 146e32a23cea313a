/*
 * Times the drawing of each frame and boils the samples down to one summary. Start adds a render
 * hook that draws the scene and stores a sample; Summary, called after the run, ranks each measure
 * over all samples. In a build without rendering no sample is taken and the summary holds zeros.
 */
#include "app/HeadlessTimedemo.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/OffscreenView.h"
#include "engine/Engine.h"

#if QM_HAS_RENDER
#include "engine/render/Gl.h"
#include "engine/render/ScreenRenderer.h"
#endif

namespace Quillmarch::app {

namespace {

// The value below which `share` of the sorted values lie (nearest rank).
template <class T>
T Rank(std::vector<T> values, double share) {
    if (values.empty()) return T{};
    const auto at = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort but
    // shuffles the list; hence the copy taken by value. Ten values at a share of 0.5 give
    // lround(4.5) = 5, the sixth smallest.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

void HeadlessTimedemo::Start(engine::Engine& engine, OffscreenView& view) {
#if QM_HAS_RENDER
    engine::ScreenRenderer& renderer = view.Renderer();
    engine.renderHooks.push_back([this, &renderer, &engine](engine::Scene& scene) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(scene, engine.context());
        // GL may queue commands and return early; waiting for them makes the time cover the
        // drawing itself.
        glFinish();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const engine::RenderStats& stats = renderer.scene().stats();
        _samples.push_back({took.count(), stats.drawCalls, stats.triangles, stats.shadowTriangles});
    });
#else
    (void)engine;
    (void)view;
#endif
}

sim::RenderSummary HeadlessTimedemo::Summary() const {
    sim::RenderSummary s;
    s.frames = static_cast<int>(_samples.size());
    std::vector<double> ms;
    std::vector<int> calls;
    std::vector<long> triangles, shadowTriangles;
    for (const Sample& sample : _samples) {
        ms.push_back(sample.ms);
        calls.push_back(sample.drawCalls);
        triangles.push_back(sample.triangles);
        shadowTriangles.push_back(sample.shadowTriangles);
    }
    // Each measure is ranked on its own, so the medians may come from different frames.
    s.medianMs = Rank(ms, 0.5);
    s.p95Ms = Rank(ms, 0.95);
    s.drawCalls = Rank(calls, 0.5);
    s.triangles = Rank(triangles, 0.5);
    s.shadowTriangles = Rank(shadowTriangles, 0.5);
    return s;
}

}  // namespace Quillmarch::app
