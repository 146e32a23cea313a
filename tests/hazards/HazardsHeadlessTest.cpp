#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

using nlohmann::json;

// Plays a fixture level through the headless runner on a fresh data folder and reads its report.
json Play(const char* fixture, const char* swipes) {
    testsupport::TempDir data;
    app::HeadlessOptions options;
    options.dataDir = data.path().string();
    options.levelFile = std::string(QM_TEST_FIXTURES) + "/hazards/" + fixture;
    options.swipes = swipes;
    options.report = "-";
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
    return json::parse(out.str(), nullptr, false);
}

TEST(HazardsHeadless, ALevelWonAcrossAMine) {
    // Ten soldiers over a mine of three, then seven against six.
    const json report = Play("MineCrossing.json", "R");
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["armies"], json::parse(R"([{"x": 5, "y": 1, "soldiers": 1}])"));
}

TEST(HazardsHeadless, ALevelLostToABlade) {
    // Five soldiers cross the track where the blade starts; the survivors are no match for three:
    // the enemy keeps fewer than three, or none when the blade took exactly two.
    const json report = Play("BladeCrossing.json", "U");
    EXPECT_EQ(report["outcome"], "lost");
    EXPECT_EQ(report["armies"], json::array());
    ASSERT_LE(report["enemies"].size(), 1u);
    if (!report["enemies"].empty()) {
        EXPECT_LT(report["enemies"][0]["soldiers"].get<int>(), 3);
    }
}

}  // namespace
}  // namespace Quillmarch
