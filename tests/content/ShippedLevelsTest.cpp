#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "content/LevelAssets.h"
#include "support/TempDir.h"

namespace Quillmarch {
namespace {

// The solutions the levels' README gives designers, by level id.
std::vector<std::pair<int, std::string>> DocumentedSolutions() {
    std::ifstream in(content::ShippedLevelsDir() / "README.md");
    const std::regex row(R"(^\| (\d+) \| [^|]+ \| `([UDLR. ]+)` \|)");
    std::vector<std::pair<int, std::string>> out;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row))
            out.emplace_back(std::stoi(m[1]), std::regex_replace(m[2].str(), std::regex(" "), ""));
    }
    return out;
}

TEST(ShippedLevels, EachIsWonWithItsDocumentedSolution) {
    const auto solutions = DocumentedSolutions();
    ASSERT_GE(solutions.size(), 18u);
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
