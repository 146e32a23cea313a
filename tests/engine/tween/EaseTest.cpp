/*
 * Checks the easing curves in two ways. A table compares single points of each curve with known
 * values, as one named test per point, and a loop over the enum checks what the curves share:
 * exact ends, clamped input and no jump in the middle.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// googletest finds this by the parameter's type and uses it in failure messages; without it the
// point would be shown as raw bytes.
void PrintTo(const EasePoint& p, std::ostream* out) { *out << "curve " << static_cast<int>(p.ease) << " at " << p.t; }

class EaseValues : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValues, MatchTheCurve) {
    const EasePoint p = GetParam();
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f);
}

// Many values follow from each other. InOutQuad at 0.25 is half of InQuad at 0.5, so 0.125, and at
// 0.75 it is 1 - 0.125 = 0.875. The back curves leave the 0 to 1 range, and InOutBack is not
// simply half of InBack: half of -0.0877 would be about -0.0438, not -0.0997.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseValues,
    ::testing::Values(EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::InSine, 0.5f, 0.2928932f},
                      EasePoint{Ease::OutSine, 0.5f, 0.7071068f}, EasePoint{Ease::InOutSine, 0.25f, 0.1464466f},
                      EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InOutQuart, 0.75f, 0.96875f},
                      EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutQuint, 0.25f, 0.015625f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
                      EasePoint{Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                      EasePoint{Ease::InOutCirc, 0.75f, 0.9330127f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                      EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
                      EasePoint{Ease::OutElastic, 0.5f, 1.015625f}, EasePoint{Ease::InElastic, 0.5f, -0.015625f},
                      EasePoint{Ease::InOutElastic, 0.5f, 0.5f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::InBounce, 0.5f, 0.234375f}, EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f}),
    [](const ::testing::TestParamInfo<EasePoint>& info) {
        // Test names must be unique and may not contain a point, so t becomes a whole percentage:
        // 0.25 gives At25. Two points of one curve less than 0.01 apart could clash.
        return "Curve" + std::to_string(static_cast<int>(info.param.ease)) + "At" +
               std::to_string(static_cast<int>(info.param.t * 100));
    });

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Walks the enum by number, so a curve placed after InOutBounce would not be covered.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // The ends are compared exactly. The usual InExpo formula, 2^(10t - 10), gives about 0.001
        // at t = 0, so such curves need their ends handled apart.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << i;
        // No jump where an in-out curve switches halves (in-out circ is steep there).
        EXPECT_NEAR(Evaluate(ease, 0.4999f), Evaluate(ease, 0.5001f), 0.03f) << i;
    }
}

}  // namespace
}  // namespace engine
