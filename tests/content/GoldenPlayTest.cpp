#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "sim/PlayTrace.h"
#include "support/ShippedSolutions.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

constexpr std::uint64_t kSeed = 1;

std::filesystem::path GoldenFile(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.txt", id);
    return std::filesystem::path(QM_GOLDEN_DIR) / name;
}

// The report without what depends on the wall clock.
std::string Normalised(const std::string& json) {
    nlohmann::ordered_json report = nlohmann::ordered_json::parse(json, nullptr, false);
    if (report.is_discarded()) return json;
    for (auto& entry : report["analytics"]) {
        if (entry.is_object() && entry.contains("time")) entry["time"] = "-";
    }
    return report.dump(1);
}

// Plays the level with its solution and answers the golden text of the run.
std::string Play(int id, const std::string& swipes) {
    testsupport::TempDir data;
    sim::PlayTrace trace;
    app::HeadlessOptions options;
    options.dataDir = data.path().string();
    options.level = id;
    options.swipes = swipes;
    options.seed = kSeed;
    options.report = "-";
    options.trace = &trace;
    std::ostringstream out, err;
    const int code = app::RunHeadless(options, out, err);
    return "level " + std::to_string(id) + " swipes " + swipes + " seed " + std::to_string(kSeed) + " exit " +
           std::to_string(code) + "\n" + Normalised(out.str()) + "\n" + trace.Text();
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// The first line where the two texts part, with both versions of it; empty when they are equal.
std::string FirstDifference(const std::string& stored, const std::string& now) {
    std::istringstream a(stored), b(now);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || la != lb) {
            return "line " + std::to_string(line) + "\n  stored: " + (moreA ? la : "(end)") +
                   "\n  now:    " + (moreB ? lb : "(end)");
        }
    }
}

// A stored run for every documented level and none for a level that has gone.
TEST(GoldenPlay, EachLevelHasOneStoredRunAndNoGoneLevelKeepsOne) {
    std::set<std::string> expected, stored;
    for (const auto& [id, swipes] : testsupport::DocumentedSolutions()) {
        expected.insert(GoldenFile(id).filename().string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(QM_GOLDEN_DIR)) {
        // The folder holds the daily levels' file too.
        const std::string name = entry.path().filename().string();
        if (name.rfind("level-", 0) == 0) stored.insert(name);
    }
    EXPECT_EQ(stored, expected);
}

// One test per level, so that the catalogue's levels play side by side.
class GoldenLevel : public ::testing::TestWithParam<std::pair<int, std::string>> {};

// `make golden` sets QM_UPDATE_GOLDEN to rewrite the stored runs, for when play is meant to change.
TEST_P(GoldenLevel, PlaysFrameForFrameAsStored) {
    const auto& [id, swipes] = GetParam();
    const std::string now = Play(id, swipes);
    const auto path = GoldenFile(id);
    if (std::getenv("QM_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << now;
        return;
    }
    const std::string stored = Read(path);
    ASSERT_FALSE(stored.empty()) << path << " is missing; `make golden` writes it";
    EXPECT_EQ(FirstDifference(stored, now), "") << "level " << id << " plays differently from " << path;
}

INSTANTIATE_TEST_SUITE_P(Readme, GoldenLevel, ::testing::ValuesIn(testsupport::DocumentedSolutions()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

TEST(GoldenPlay, TraceNamesTheFirstFrameThatDiffers) {
    const auto frame = [](int x) {
        sim::PlayFrame f;
        f.state = GameState::Moving;
        f.armies = {{x, 4, 3}};
        f.soldiers = {{static_cast<float>(x), 0.0f, 4.0f}};
        return f;
    };
    sim::PlayTrace a, b;
    for (int i = 0; i < 25; ++i) {
        a.Add(frame(i < 15 ? 1 : 2));
        b.Add(frame(i < 17 ? 1 : 2));
    }
    const std::string diff = FirstDifference(a.Text(), b.Text());
    EXPECT_NE(diff.find("frame 15 Moving armies 2,4x3"), std::string::npos) << diff;

    // A soldier moved by less than the rounding keeps the digest; a real step changes it.
    sim::PlayTrace same, moved;
    auto nudged = frame(1);
    nudged.soldiers[0].x += 0.0001f;
    same.Add(nudged);
    auto stepped = frame(1);
    stepped.soldiers[0].x += 0.05f;
    moved.Add(stepped);
    sim::PlayTrace base;
    base.Add(frame(1));
    EXPECT_EQ(base.Text(), same.Text());
    EXPECT_NE(base.Text(), moved.Text());
}

}  // namespace
}  // namespace Quillmarch
