/*
 * Plays the levels through the headless runner with the swipes documented for them and expects
 * every run to report a win. One list of id and swipes pairs serves both tests: the first checks
 * its length, the second takes its cases from it.
 */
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

TEST_P(ShippedLevel, IsWonWithItsDocumentedSolution) {
    const auto& [id, swipes] = GetParam();
    testsupport::TempDir data;
    app::HeadlessOptions options;
    options.dataDir = data.path().string();
    options.level = id;
    options.swipes = swipes;
    // The report is read back from `out`, so the whole stream must be one JSON object.
    options.report = "-";
    options.maxSeconds = 60.0f;
    std::ostringstream out, err;
    ASSERT_EQ(app::RunHeadless(options, out, err), 0) << "level " << id << ": " << err.str();
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // then rejects.
    const auto report = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(report.is_object()) << out.str();
    EXPECT_EQ(report.value("outcome", ""), "won") << "level " << id << " with " << swipes << ": " << out.str();
}

INSTANTIATE_TEST_SUITE_P(Readme, ShippedLevel, ::testing::ValuesIn(testsupport::DocumentedSolutions()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

}  // namespace
}  // namespace Quillmarch
