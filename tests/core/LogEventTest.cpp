/*
 * Follows reporting from the call down to what is stored: events pass through a context's vendix
 * service into a JSON-lines file, the application key is read from a settings file, and a consent
 * choice outlives the context that took it. Tests that touch the disk make their own temporary
 * folder, so no state passes between them.
 */
#include "core/LogEvent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/VendixApp.h"
#include "engine/Context.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

// A line that is not JSON makes parse throw, which fails the test. A file that cannot be opened
// gives an empty vector, which the caller's size assertion stops before anything is indexed.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(LogEvent, LevelReportsAreAppendedAsJsonLinesInTheDataFolder) {
    testsupport::TempDir dir;
    engine::Context context{engine::StoragePaths(dir.path())};
    // With a fixed time the first line can be compared whole.
    context.vendix.SetTimeSource([] { return std::string("2026-12-23T10:00:00.000Z"); });
    LogEvent::LevelStarted(context.vendix, 1);
    LogEvent::LevelCompleted(context.vendix, 1, "ignored");
    LogEvent::LevelFailed(context.vendix, 2);
    LogEvent::StageStarted(context.vendix, 2, 3);
    LogEvent::SendEvent(context.vendix, "tapped", "title");

    // The context is still alive here, so the reports must reach the file without waiting for its
    // destruction.
    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(R"({"event":"level_started","level":1,"time":"2026-12-23T10:00:00.000Z"})"));
    EXPECT_EQ(lines[1]["event"], "level_completed");
    EXPECT_EQ(lines[1]["score"], 0);
    EXPECT_FALSE(lines[1].contains("context"));
    EXPECT_EQ(lines[2]["event"], "level_failed");
    EXPECT_EQ(lines[2]["level"], 2);
    EXPECT_EQ(lines[3]["stage"], 3);
    EXPECT_EQ(lines[4]["name"], "tapped");
    EXPECT_EQ(lines[4]["context"], "title");
}

TEST(LogEvent, ReportTimesAreIsoUtc) {
    engine::Context context;
    LogEvent::LevelStarted(context.vendix, 1);
    const std::string& time = context.vendix.reports().front().time;
    // 24 characters as in 2026-12-23T10:00:00.000Z: ten of date, T at index 10, twelve of time,
    // then Z.
    ASSERT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time[10], 'T');
    EXPECT_EQ(time.back(), 'Z');
}

TEST(VendixApp, ApplicationKeyComesFromTheSettingsFile) {
    testsupport::TempDir dir;
    std::string key;
    std::string problem;
    // An absent file counts as success and yields the default key; only a bad value is an error.
    EXPECT_TRUE(VendixApp::ReadApplicationKey(dir / "missing.json", key, problem));
    EXPECT_EQ(key, VendixApp::DEFAULT_APP_KEY);

    std::ofstream(dir / "ok.json") << R"({"appKey": "abcdefg"})";
    EXPECT_TRUE(VendixApp::ReadApplicationKey(dir / "ok.json", key, problem));
    EXPECT_EQ(key, "abcdefg");

    std::ofstream(dir / "bad.json") << R"({"appKey": "ABC"})";
    EXPECT_FALSE(VendixApp::ReadApplicationKey(dir / "bad.json", key, problem));
    EXPECT_NE(problem.find("appKey"), std::string::npos);
    EXPECT_NE(problem.find("bad.json"), std::string::npos);
}

TEST(VendixService, ConsentIsAskedUntilChosenAndTheChoiceIsStored) {
    testsupport::TempDir dir;
    {
        // The inner scope destroys this context before the next one opens the folder, so the
        // choice can only come back from disk. Refusing counts as choosing.
        engine::Context context{engine::StoragePaths(dir.path())};
        context.vendix.Initialize({.appKey = "abcdefg"});
        EXPECT_TRUE(context.vendix.consentRequired());
        context.vendix.SetConsent(false);
        EXPECT_FALSE(context.vendix.consentRequired());
    }
    engine::Context again{engine::StoragePaths(dir.path())};
    again.vendix.Initialize({.appKey = "abcdefg"});
    EXPECT_FALSE(again.vendix.consentRequired());
    EXPECT_EQ(again.vendix.consent(), false);
}

}  // namespace
}  // namespace Quillmarch
