#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "support/ShippedSolutions.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

TEST(ShippedLevels, TheReadmeGivesSolutions) { EXPECT_GE(testsupport::DocumentedSolutions().size(), 12u); }

// One test per level, so that the catalogue's levels play side by side.
class ShippedLevel : public ::testing::TestWithParam<std::pair<int, std::string>> {};

// The report of the level played with its solution at `fps` frames a second.
nlohmann::json Play(int id, const std::string& swipes, int fps, std::string& errors) {
    testsupport::TempDir data;
    app::HeadlessOptions options;
    options.dataDir = data.path().string();
    options.level = id;
    options.swipes = swipes;
    options.report = "-";
    options.maxSeconds = 60.0f;
    options.frameSeconds = 1.0f / static_cast<float>(fps);
    std::ostringstream out, err;
    const int code = app::RunHeadless(options, out, err);
    errors = err.str();
    return code == 0 ? nlohmann::json::parse(out.str(), nullptr, false) : nlohmann::json();
}

TEST_P(ShippedLevel, IsWonWithItsDocumentedSolution) {
    const auto& [id, swipes] = GetParam();
    std::string errors;
    const auto report = Play(id, swipes, 60, errors);
    ASSERT_TRUE(report.is_object()) << "level " << id << ": " << errors;
    EXPECT_EQ(report.value("outcome", ""), "won") << "level " << id << " with " << swipes << ": " << report;
}

// A phone that draws fewer or more frames plays the very same game: the outcome, the cells and
// counts of every army and the swipes are those of 60 frames a second. The run itself ends on a
// drawn frame, so its length may differ by less than one.
TEST_P(ShippedLevel, PlaysTheSameAtEveryFrameRateTheGameAllows) {
    const auto& [id, swipes] = GetParam();
    std::string errors;
    nlohmann::json expected = Play(id, swipes, 60, errors);
    ASSERT_TRUE(expected.is_object()) << errors;
    const float gameTime = expected["gameTime"].get<float>();
    expected.erase("analytics");  // stamped with the wall clock
    expected.erase("gameTime");
    for (const int fps : {10, 20, 30, 45, 144, 1000}) {
        nlohmann::json report = Play(id, swipes, fps, errors);
        ASSERT_TRUE(report.is_object()) << fps << " fps: " << errors;
        EXPECT_NEAR(report["gameTime"].get<float>(), gameTime, 1.0f / static_cast<float>(fps) + 1e-3f) << fps;
        report.erase("analytics");
        report.erase("gameTime");
        EXPECT_EQ(report, expected) << "level " << id << " at " << fps << " frames a second";
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, ShippedLevel, ::testing::ValuesIn(testsupport::DocumentedSolutions()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

}  // namespace
}  // namespace Quillmarch
