/*
 * Tests the engine's small services: random numbers, the choice of data folder, stored
 * preferences, the log and the clock. The preference tests work on real files in a temporary
 * folder and read the log to see what the player's damaged data led to. The folder test changes
 * the process environment, which is shared with whatever else runs in the same process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Context.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/SetAside.h"
#include "engine/services/StoragePaths.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(Random, FloatRangesIncludeBothEndsAndIntRangesExcludeTheMaximum) {
    Random random(7);
    for (int i = 0; i < 200000; ++i) {
        const float f = random.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
    }
    // With equal ends the integer range would hold nothing, since its maximum is excluded; the
    // shared value comes back instead.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedRepeatsTheSameNumbers) {
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// Each step drops the source that won the one before, so the next in line decides. The two
// fallbacks add their own subfolder, while the flag and the variable are used as given.
TEST(StoragePaths, ExplicitFolderThenEnvironmentThenXdgThenHome) {
    const char* savedEnv = std::getenv("QUILLMARCH_DATA_DIR");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = savedEnv ? savedEnv : "";
    setenv("QUILLMARCH_DATA_DIR", "/tmp/qm-env", 1);
    EXPECT_EQ(StoragePaths::Resolve(std::filesystem::path("/tmp/qm-flag")), "/tmp/qm-flag");
    EXPECT_EQ(StoragePaths::Resolve(std::nullopt), "/tmp/qm-env");
    unsetenv("QUILLMARCH_DATA_DIR");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(StoragePaths::Resolve(std::nullopt), "/tmp/xdg/quillmarch");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(StoragePaths::Resolve(std::nullopt), "/home/player/.local/share/quillmarch");
    if (savedEnv) setenv("QUILLMARCH_DATA_DIR", saved.c_str(), 1);
}

TEST(Prefs, IntegersSurviveARestartAndADamagedFileIsMovedAside) {
    testsupport::TempDir dir;
    Log log;
    log.setEcho(false);
    {
        // The inner block ends this Prefs before the next one opens the file, so the 4 must come
        // back from disk.
        Prefs prefs(dir / "prefs.json", &log);
        prefs.SetInt("ScreenShToLast", 4);
    }
    Prefs again(dir / "prefs.json", &log);
    EXPECT_EQ(again.GetInt("ScreenShToLast"), 4);
    EXPECT_EQ(again.GetInt("Missing", -3), -3);

    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before Prefs reads it.
    std::ofstream(dir / "prefs.json") << "{ not json";
    Prefs damaged(dir / "prefs.json", &log);
    EXPECT_FALSE(damaged.HasKey("ScreenShToLast"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json"));
}

// One bad value costs only its own setting; the others, such as the consent choice, are kept.
TEST(Prefs, ValuesOutsideTheIntRangeOrOfAnotherTypeAreIgnoredAndNamed) {
    testsupport::TempDir dir;
    Log log;
    log.setEcho(false);
    // The numbers sit on both sides of the 32-bit limits. Plain narrowing would turn big (2 to the
    // 32nd) into 0 and huge into -1, which would pass for real settings.
    std::ofstream(dir / "prefs.json")
        << R"({"big": 4294967296, "low": -2147483649, "huge": 18446744073709551615, "max": 2147483647, "min": -2147483648,
              "SoundOn": "1", "half": 0.5, "none": null, "list": [1], "VendixConsent": 1})";
    Prefs prefs(dir / "prefs.json", &log);
    EXPECT_EQ(prefs.GetInt("VendixConsent"), 1);
    for (const char* key : {"big", "low", "huge", "SoundOn", "half", "none", "list"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("prefs.json: \"") + key + "\" is ")) << key;
    }
    EXPECT_EQ(prefs.GetInt("max"), 2147483647);
    EXPECT_EQ(prefs.GetInt("min"), -2147483648);
    // The file is valid JSON as a whole, so it stays where it is.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
}

TEST(Prefs, ADamagedFileThatCannotBeMovedIsNeitherSaidMovedNorWrittenOver) {
    testsupport::TempDir dir;
    Log log;
    log.setEcho(false);
    const auto file = dir / "prefs.json";
    for (int copy = 0; copy < kMaxSetAsideCopies; ++copy) {
        // Takes every name a set-aside copy could get: .corrupt, then .corrupt.1 and so on. Each
        // is a folder with another inside, so a file can't replace it.
        std::filesystem::create_directories(file.string() + ".corrupt" + (copy ? "." + std::to_string(copy) : "") +
                                            "/full");
    }
    std::ofstream(file) << "{ not json";
    Prefs prefs(file, &log);
    prefs.SetInt("ScreenShToLast", 1);
    // The new value still works in memory, though the file keeps its old text.
    EXPECT_EQ(prefs.GetInt("ScreenShToLast"), 1);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not move it aside"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "moved it to"));
    // One warning in all: the SetInt that could not be saved adds no second entry.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(Log, CapturesEveryLevel) {
    Log log;
    log.setEcho(false);
    log.Info("one");
    log.Warning("two");
    log.Error("three");
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "two"));
    // Level and text must match in the same entry.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "two"));
}

TEST(Clock, SixtyFramesMakeOneSecondAndFiftyFixedSteps) {
    Clock clock;
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += clock.BeginFrame(1.0f / 60.0f);
    EXPECT_NEAR(clock.time(), 1.0f, 1e-4f);
    // Fifty steps in a second make each 0.02 s, longer than a 60 Hz frame, so some frames run no
    // step and BeginFrame returns 0 for them.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(clock.frameCount(), 60u);
    clock.setTimeScale(0);
    EXPECT_EQ(clock.BeginFrame(1.0f / 60.0f), 0);
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    // Real time counts the frozen frame too, giving 61 frames, while the scaled delta is zero.
    EXPECT_NEAR(clock.unscaledTime(), 61.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
