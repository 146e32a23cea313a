#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "core/save/PlayerDataFile.h"
#include "engine/services/AtomicFile.h"
#include "support/TempDir.h"

extern char** environ;

namespace Quillmarch {
namespace {

using Clock = std::chrono::steady_clock;

// A shipped level and its solution: the run jumps there (one save) and wins it (another).
struct SavedRun {
    int level;
    const char* swipes;
};
constexpr SavedRun kRuns[] = {{1, "R"}, {2, "L"}, {5, "RD"}, {9, "RULD"}};

pid_t Start(const std::string& dataDir, const SavedRun& run) {
    const std::string level = std::to_string(run.level);
    const char* argv[] = {QM_BINARY,     "run",      "--headless", "--data-dir", dataDir.c_str(), "--level",
                          level.c_str(), "--swipes", run.swipes,   "--report",   "/dev/null",     nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, QM_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

// The record in the save file; none when there is no file yet.
std::optional<PlayerData> ReadSave(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::string error;
    const auto bytes = engine::ReadWholeFile(file, error);
    auto data = bytes ? PlayerDataFile::Decode(*bytes, error) : std::nullopt;
    damaged = !data;
    return data;
}

// Kills the game at random moments while it plays and saves, and reads the save back each time.
// The moments follow a fixed seed, so a failure repeats; QM_KILL_SEED tries others.
// Half the rounds run two games on the folder at once.
TEST(Kill, ASaveKilledAtAnyMomentIsTheOldRecordOrTheNew) {
    std::uint64_t seed = 20270102;
    if (const char* given = std::getenv("QM_KILL_SEED")) seed = std::strtoull(given, nullptr, 10);
    std::cout << "kill test seed " << seed << " (set QM_KILL_SEED to repeat)\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);

    testsupport::TempDir dir;
    const auto save = dir / "player.data";
    // How long a whole run takes here, so kills land all along it.
    const auto t0 = Clock::now();
    const pid_t first = Start(dir.path().string(), kRuns[0]);
    ASSERT_GT(first, 0);
    int status = 0;
    ::waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);

    // A count, not a time budget: a slow or busy machine takes longer but kills as often.
    // Fewer on a sanitized build, where each run takes several times longer.
#ifdef __SANITIZE_ADDRESS__
    constexpr int kKills = 12;
#else
    constexpr int kKills = 150;
#endif
    int kills = 0, finished = 0;
    for (; kills < kKills; ++kills) {
        bool damaged = false;
        const std::optional<PlayerData> before = ReadSave(save, damaged);
        ASSERT_FALSE(damaged);
        const SavedRun& run = kRuns[random() % std::size(kRuns)];
        // Every other round a second game plays on the same folder at the same time.
        const SavedRun* other = random() % 2 ? &kRuns[random() % std::size(kRuns)] : nullptr;
        const auto wait = std::chrono::microseconds(random() % (whole.count() * 11 / 10 + 1));
        const pid_t pid = Start(dir.path().string(), run);
        ASSERT_GT(pid, 0);
        const pid_t otherPid = other ? Start(dir.path().string(), *other) : -1;
        std::this_thread::sleep_for(wait);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        finished += WIFEXITED(status);
        if (otherPid > 0) {
            ::kill(otherPid, SIGKILL);
            ::waitpid(otherPid, &status, 0);
        }

        const std::optional<PlayerData> after = ReadSave(save, damaged);
        ASSERT_FALSE(damaged) << "kill " << kills << " after " << wait.count() << " us, seed " << seed;
        ASSERT_TRUE(after) << "kill " << kills << ": the save is gone, seed " << seed;
        const auto wrote = [&](const SavedRun* r) {
            return r && (after == PlayerData(r->level - 1, r->level - 1) || after == PlayerData(r->level, r->level));
        };
        EXPECT_TRUE(after == before || wrote(&run) || wrote(other))
            << "kill " << kills << " at level " << run.level << " left " << after->LastLevelFinished() << "/"
            << after->TotalLevelsFinished() << ", seed " << seed;
    }
    std::cout << kills << " kills, " << finished << " runs ended before their kill\n";

    // The next game to own the folder clears what the killed ones left half written.
    const pid_t last = Start(dir.path().string(), kRuns[0]);
    ASSERT_GT(last, 0);
    ::waitpid(last, &status, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        EXPECT_NE(name.rfind(".quillmarch-probe-", 0), 0u) << name;
    }
}

}  // namespace
}  // namespace Quillmarch
