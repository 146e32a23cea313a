/*
 * Checks that loading movement settings refuses a number too large for a float, with a message
 * giving the path and field, and accepts one just under the limit.
 */
#include "player/MovementSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace Quillmarch {
namespace {

TEST(MovementSettings, RefusesNumbersBeyondAFloatNamingTheField) {
    testsupport::TempDir dir;
    const auto file = dir / "MovementSettings.json";
    const engine::Layers layers;
    std::string problem;
    std::ofstream(file) << R"({"accelerationSpeed": 2, "defaultMovementSpeed": 1e300})";
    EXPECT_FALSE(LoadMovementSettings(file, layers, problem));
    EXPECT_EQ(problem, file.string() + ": field \"defaultMovementSpeed\" is too large");
    // The largest finite float is about 3.4028e38, so 3.4e38 still fits.
    std::ofstream(file) << R"({"accelerationSpeed": 3.4e38})";
    EXPECT_TRUE(LoadMovementSettings(file, layers, problem)) << problem;
}

}  // namespace
}  // namespace Quillmarch
