#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vec3.h"

namespace testsupport {

// Whether two points agree on every axis within `tolerance`; the failure shows both.
inline ::testing::AssertionResult VecNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

}  // namespace testsupport
