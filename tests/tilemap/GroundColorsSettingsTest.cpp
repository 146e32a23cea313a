/*
 * Checks that a ground colours file is refused, with a message naming the file and the field, when
 * a channel or the colour index is out of range, and that the extreme values still load.
 */
#include "tilemap/GroundColorsSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace Quillmarch {
namespace {

TEST(GroundColorsSettings, RefusesColoursOutsideZeroToOneAndIndexesBeyond32Bits) {
    testsupport::TempDir dir;
    const auto file = dir / "GroundColorsSettings.json";
    // 4294967296 is 2 to the power 32 and -2147483649 lies one below the smallest 32-bit integer;
    // silent narrowing would turn them into 0 and 2147483647.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"groundColors": [[0, 0, 0, 1], [0, 2, 0, 1]]})",
         "groundColors[1]: must be [r, g, b, a] with numbers from 0 to 1"},
        {R"({"groundColors": [[0, 0, 0, -0.5]]})", "groundColors[0]: must be [r, g, b, a] with numbers from 0 to 1"},
        {R"({"groundColors": [], "colorIndex": 4294967296})", "colorIndex: 4294967296 does not fit in 32 bits"},
        {R"({"groundColors": [], "colorIndex": -2147483649})", "colorIndex: -2147483649 does not fit in 32 bits"},
    };
    for (const auto& [text, expected] : cases) {
        std::ofstream(file) << text;
        std::string problem;
        EXPECT_EQ(GroundColorsSettings::Load(file, problem), nullptr) << text;
        EXPECT_EQ(problem, file.string() + ": " + expected);
    }
    // The bounds themselves are accepted: channels of 0 and 1, and the largest 32-bit index.
    std::ofstream(file) << R"({"groundColors": [[0, 0.5, 1, 1]], "colorIndex": 2147483647})";
    std::string problem;
    const auto settings = GroundColorsSettings::Load(file, problem);
    ASSERT_NE(settings, nullptr) << problem;
    EXPECT_EQ(settings->colorIndex, 2147483647);
}

}  // namespace
}  // namespace Quillmarch
