#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "support/ShippedSolutions.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

class ShippedLevels : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(ShippedLevels, IsWonWithItsDocumentedSolution) {
    const auto& [id, swipes] = GetParam();
    testsupport::TempDir data;
    app::HeadlessOptions options;
    options.dataDir = data.path().string();
    options.level = id;
    options.swipes = swipes;
    options.report = "-";
    options.maxSeconds = 60.0f;
    std::ostringstream out, err;
    ASSERT_EQ(app::RunHeadless(options, out, err), 0) << "level " << id << ": " << err.str();
    const auto report = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(report.is_object()) << out.str();
    EXPECT_EQ(report.value("outcome", ""), "won") << "level " << id << " with " << swipes << ": " << out.str();
}

// One case each, so that they run side by side and each has its own time limit.
INSTANTIATE_TEST_SUITE_P(Documented, ShippedLevels, ::testing::ValuesIn(testsupport::DocumentedSolutions()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

TEST(ShippedLevelsTable, ListsTheShippedLevels) { EXPECT_GE(testsupport::DocumentedSolutions().size(), 12u); }

}  // namespace
}  // namespace Quillmarch
