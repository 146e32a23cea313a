/*
 * Checks that pulses are recorded as requested in every case but performed only after Init has
 * been told that the device is a handheld.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Vibration.h"

namespace engine {
namespace {

TEST(Vibration, PulsesAreRecordedEverywhereAndPerformedOnlyOnHandhelds) {
    struct Case {
        bool init;
        bool handheld;
        std::vector<int> performed;
    };
    const Case cases[] = {{false, false, {}}, {true, false, {}}, {true, true, {50, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handheld);
        Vibration v;
        // Skipped in the first case, where pulses come before any Init.
        if (c.init) v.Init(c.handheld);
        v.Vibrate(50);
        v.Vibrate(100);
        EXPECT_EQ(v.requested(), (std::vector<int>{50, 100}));
        EXPECT_EQ(v.performed(), c.performed);
    }
}

}  // namespace
}  // namespace engine
