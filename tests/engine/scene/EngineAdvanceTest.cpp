#include <gtest/gtest.h>

#include "support/EngineScene.h"

namespace engine {
namespace {

// A second of drawn frames at each rate plays the same sixty logic frames; below ten frames a
// second the game goes in slow motion, while real time still counts every second.
TEST(EngineAdvance, DrawnFramesPlayWholeLogicFramesAndCarryTheRest) {
    struct Case {
        int fps;
        std::uint64_t logicFrames;
        float gameSeconds;
    };
    const Case cases[] = {{10, 60, 1.0f},  {20, 60, 1.0f},   {45, 60, 1.0f}, {60, 60, 1.0f},
                          {144, 60, 1.0f}, {1000, 60, 1.0f}, {5, 30, 0.5f},  {1, 6, 0.1f}};
    for (const Case& c : cases) {
        testsupport::EngineScene s;
        int drawn = 0;
        s.engine.renderHooks.push_back([&](Scene&) { ++drawn; });
        for (int i = 0; i < c.fps; ++i) s.engine.Advance(1.0f / static_cast<float>(c.fps));
        const Clock& clock = s.context.clock;
        EXPECT_EQ(clock.frameCount(), c.logicFrames) << c.fps;
        EXPECT_NEAR(clock.time(), c.gameSeconds, 1e-4f) << c.fps;
        EXPECT_NEAR(clock.unscaledTime(), 1.0f, 1e-3f) << c.fps;
        EXPECT_EQ(drawn, c.fps) << c.fps;  // one picture per drawn frame, however many logic frames
    }
}

}  // namespace
}  // namespace engine
