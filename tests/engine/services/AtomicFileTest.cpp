/*
 * Checks that WriteFileAtomically either replaces the target as a whole or leaves it as it was,
 * does not write through links standing at its temporary names, and clears up temporary files.
 * Each test starts in its own folder with an old target and a second file that must stay
 * untouched. Some tests pass their own name source to decide which temporary names are tried; the
 * others use the default.
 */
#include "engine/services/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, and a link is followed to what it points at.
std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream closes at the end of the statement, so the text is in the file before the
// next line runs.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The result only views the string. Passing a literal works because the temporary string lives
// until the call that takes the span has returned.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class AtomicFileTest : public ::testing::Test {
protected:
    // Declared before the paths, because their initialisers use it.
    testsupport::TempDir dir;
    fs::path target = dir / "player.data";
    fs::path victim = dir / "victim.txt";

    void SetUp() override {
        Put(target, "old");
        Put(victim, "precious");
    }
    void ExpectOnlyTargetWritten(const std::string& text) {
        EXPECT_EQ(Text(target), text);
        EXPECT_EQ(Text(victim), "precious");
        // Needed because Text reads through links and would not notice one in the target's place.
        EXPECT_FALSE(fs::is_symlink(target));
    }
};

// Links at the names an attacker can guess: the old fixed one and the next one the writer tries.
TEST_F(AtomicFileTest, APlantedLinkIsNeverWrittenThrough) {
    fs::create_symlink(victim, dir / "player.data.tmp");
    fs::create_symlink(victim, dir / "player.data.tmp-guess");
    // fs::exists follows links and reports false for this one, so a plain existence check would
    // take the name as free.
    fs::create_symlink(dir / "missing", dir / "player.data.tmp-dangling");
    int calls = 0;
    const auto names = [&calls]() -> std::string {
        ++calls;
        return calls == 1 ? "guess" : calls == 2 ? "dangling" : "fresh";
    };
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, Bytes("new"), error, names)) << error;
    EXPECT_EQ(calls, 3);
    ExpectOnlyTargetWritten("new");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_FALSE(fs::exists(dir / "player.data.tmp-fresh"));

    ASSERT_TRUE(WriteFileAtomically(target, Bytes("newer"), error)) << error;
    ExpectOnlyTargetWritten("newer");
}

TEST_F(AtomicFileTest, GivesUpWhenEveryNameIsTakenAndKeepsTheOldFile) {
    fs::create_symlink(victim, dir / "player.data.tmp-x");
    std::string error;
    // The same taken name comes back on every try, so the writer must stop after a limited number
    // of tries.
    EXPECT_FALSE(WriteFileAtomically(target, Bytes("new"), error, [] { return std::string("x"); }));
    EXPECT_NE(error, "");
    ExpectOnlyTargetWritten("old");
}

TEST_F(AtomicFileTest, LeftoverTemporaryFilesGoOnceStaleButNotOthers) {
    const fs::path stale = dir / "player.data.tmp-killed";
    const fs::path recent = dir / "player.data.tmp-inflight";
    const fs::path other = dir / "prefs.json.tmp-killed";
    for (const auto& p : {stale, recent, other}) Put(p, "half");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Two files are an hour old, but only one carries the target's name. The other belongs to
    // prefs.json and must stay, as must the recent one.
    fs::last_write_time(stale, old);
    fs::last_write_time(other, old);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, Bytes("new"), error)) << error;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(AtomicFileTest, AFailedRenameKeepsTheOldFileAndLeavesNoTemporaryFile) {
    fs::remove(target);
    // A file cannot be renamed over a folder, so the write fails at its last step, after the
    // temporary file was made.
    fs::create_directories(target / "inside");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, Bytes("new"), error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

}  // namespace
}  // namespace engine
