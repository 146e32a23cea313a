#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "support/ShippedSolutions.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

TEST(ShippedLevels, EachIsWonWithItsDocumentedSolution) {
    const auto solutions = testsupport::DocumentedSolutions();
    ASSERT_GE(solutions.size(), 12u);
    for (const auto& [id, swipes] : solutions) {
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
}

}  // namespace
}  // namespace Quillmarch
