#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "support/TempDir.h"

namespace Quillmarch::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every input that once broke a reader, fed to it again as the fuzz binaries do: an escaping
// exception, a crash or a sanitizer report fails the run.
TEST(FuzzRegressions, EveryReaderAnswersEveryRegressionFile) {
    const fs::path root = QM_FUZZ_REGRESSIONS;
    int replayed = 0;
    for (const NamedTarget& target : Targets()) {
        const fs::path dir = root / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << "no regression files for " << target.name;
        for (const auto& entry : fs::directory_iterator(dir)) {
            testsupport::TempDir scratch;
            SCOPED_TRACE(entry.path().string());
            target.run(ReadBytes(entry.path()), scratch.path());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace Quillmarch::fuzz
