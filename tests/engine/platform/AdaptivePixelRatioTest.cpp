#include "engine/platform/AdaptivePixelRatio.h"

#include <gtest/gtest.h>

#include <vector>

using engine::platform::AdaptivePixelRatio;

namespace {

constexpr float kSmooth = 1.0f / 60.0f;
constexpr float kSlow = 1.0f / 30.0f;

// The ratios taken while `frames` frames of `seconds` each are counted.
std::vector<float> Steps(AdaptivePixelRatio& r, int frames, float seconds) {
    std::vector<float> steps;
    for (int i = 0; i < frames; ++i) {
        if (r.AddFrame(seconds)) steps.push_back(r.ratio());
    }
    return steps;
}

}  // namespace

TEST(AdaptivePixelRatio, StartsAtTheDevicesRatioUpToTheLimit) {
    struct Case {
        float device, limit, ratio;
    };
    const Case cases[] = {{3, 2, 2}, {3, 3, 3}, {1.5f, 2, 1.5f}, {0.8f, 2, 0.8f}, {0, 2, 1}, {3, 0.5f, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AdaptivePixelRatio(c.device, c.limit).ratio(), c.ratio) << c.device << " " << c.limit;
    }
}

TEST(AdaptivePixelRatio, StepsDownWhileMostFramesRunLongAndStopsAtOne) {
    AdaptivePixelRatio r(3, 3);
    EXPECT_TRUE(Steps(r, 600, kSmooth).empty());
    EXPECT_EQ(Steps(r, 1000, kSlow), (std::vector<float>{2.25f, 1.6875f, 1.265625f, 1}));
    EXPECT_TRUE(Steps(r, 1000, kSlow).empty());
}

TEST(AdaptivePixelRatio, OddLongFramesAmongSmoothOnesChangeNothing) {
    // A level loading or a tab coming back gives a few long frames in a row, then smooth ones.
    AdaptivePixelRatio r(2, 2);
    for (int round = 0; round < 20; ++round) {
        EXPECT_TRUE(Steps(r, 30, kSlow).empty());
        EXPECT_TRUE(Steps(r, 90, kSmooth).empty());
    }
    EXPECT_FLOAT_EQ(r.ratio(), 2);
}
