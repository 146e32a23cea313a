#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/PngSize.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The report goes to a file: the sanitizers' summaries share the output.
std::string RunArgs(const testsupport::TempDir& dir, const std::string& rest) {
    return "run --headless --data-dir '" + (dir / "data").string() + "' --report '" + (dir / "report.json").string() +
           "' " + rest;
}

json ReportOf(const testsupport::TempDir& dir) {
    std::ifstream in(dir / "report.json");
    return json::parse(in, nullptr, false);
}

}  // namespace

// Three battles of sixty soldiers against forty: every frame is drawn, the play is the same as
// without drawing, and the report says how long the drawing took.
TEST(HeadlessTimedemo, DrawsEveryFrameOfTheRunAndReportsItsCost) {
    testsupport::TempDir dir;
    const std::string level = std::string("--level-file '") + QM_TEST_FIXTURES + "/levels/HeavyBattles.json' ";
    const auto plain = testsupport::RunQuillmarch(RunArgs(dir, level + "--swipes R --max-seconds 1"));
    json same = ReportOf(dir);
    const auto drawn = testsupport::RunQuillmarch(RunArgs(dir, level + "--swipes R --max-seconds 1 --timedemo"));
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    json report = ReportOf(dir);
    ASSERT_TRUE(report.contains("render")) << drawn.output;
    const json render = report["render"];
    // The title screen's frames are drawn too.
    EXPECT_GE(render["frames"].get<int>(), 60);
    EXPECT_GT(render["median_ms"].get<double>(), 0.0);
    EXPECT_GE(render["p95_ms"].get<double>(), render["median_ms"].get<double>());
    EXPECT_GT(render["drawCalls"].get<int>(), 0);
    // 300 soldiers of several parts each.
    EXPECT_GT(render["triangles"].get<long>(), 300 * 20);

    ASSERT_FALSE(same.is_discarded()) << plain.output;
    EXPECT_FALSE(same.contains("render"));
    report.erase("render");
    for (json* r : {&report, &same}) r->erase("analytics");  // stamped with the wall clock
    EXPECT_EQ(report, same);
}

TEST(HeadlessTimedemo, TheScreenSizeCanBeChosenAndABadOneIsRefused) {
    testsupport::TempDir dir;
    const auto shot = dir / "small.png";
    const auto small = testsupport::RunQuillmarch(
        RunArgs(dir, "--max-seconds 1 --timedemo --size 270x480 --screenshot '" + shot.string() + "'"));
    ASSERT_EQ(small.exitCode, 0) << small.output;
    EXPECT_EQ(testsupport::PngSize(shot), (std::pair{270, 480}));
    EXPECT_GE(ReportOf(dir)["render"]["frames"].get<int>(), 60);
    for (const char* bad : {"540", "540x", "0x960", "540x960x2", "wide"}) {
        const auto refused = testsupport::RunQuillmarch(RunArgs(dir, std::string("--timedemo --size ") + bad));
        EXPECT_NE(refused.exitCode, 0) << bad << ": " << refused.output;
        EXPECT_NE(refused.output.find("--size"), std::string::npos) << bad << ": " << refused.output;
    }
}
