#include "app/RunDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include "support/TempDir.h"

namespace Quillmarch::app {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// Trying the folder leaves no file in it, and the probes that killed runs of earlier games left
// go once no run can still own them.
TEST(RunDataFolder, PreparingAFolderLeavesNothingBehindAndClearsOldProbes) {
    testsupport::TempDir dir;
    std::ofstream(dir / ".quillmarch-probe-old111") << "";
    std::ofstream(dir / ".quillmarch-probe-new222") << "";
    std::ofstream(dir / "player.data") << "kept";
    fs::last_write_time(dir / ".quillmarch-probe-old111", fs::file_time_type::clock::now() - std::chrono::minutes(2));
    std::string problem;
    ASSERT_TRUE(PrepareDataFolder(dir.path(), problem)) << problem;
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{".quillmarch-probe-new222", "player.data"}));
}

}  // namespace
}  // namespace Quillmarch::app
