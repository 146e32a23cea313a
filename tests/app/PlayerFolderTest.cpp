/*
 * Checks what a run does with the player's own data folder and how the game picks its seed. The
 * first test points the environment at a prepared folder, runs headless in the same process and
 * compares the folder before and after. The second starts the program without a display and reads
 * the seed from its output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "core/save/PlayerDataFile.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace Quillmarch::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Sets an environment variable for the test's length, or removes it (null).
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer getenv returned. The name
    // is kept as a pointer, so it must outlive this object, as a literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not left empty.
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

TEST(PlayerFolder, AHeadlessRunWithoutADataFolderStartsFromThePlayersProgressOnACopy) {
    testsupport::TempDir player;
    const auto save = PlayerDataFile::Encode(PlayerData(8, 8));
    std::ofstream(player / "player.data", std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
    std::ofstream(player / "prefs.json") << R"({"VendixConsent": 1})";
    const std::string saveBefore = Text(player / "player.data");
    const std::set<std::string> namesBefore = Names(player.path());
    // The options below give no data folder, so this variable is what leads the run to the
    // prepared one.
    ScopedEnv env("QUILLMARCH_DATA_DIR", player.path().c_str());

    const auto run = [](HeadlessOptions options) {
        options.report = "-";
        std::ostringstream out, err;
        EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
        return json::parse(out.str(), nullptr, false);
    };
    HeadlessOptions plain;
    plain.maxSeconds = 1;
    const json next = run(plain);
    // The save says 8 levels are finished, so play goes on at level 9.
    EXPECT_EQ(next["level"], 9) << next;
    EXPECT_EQ(next["progress"]["lastLevelFinished"], 8);

    HeadlessOptions jump;
    jump.level = 5;
    jump.swipes = "RD";
    const json won = run(jump);
    EXPECT_EQ(won["outcome"], "won");
    // The jump takes the run's progress back from 8 to 5, a change that would show in the player's
    // file if the run worked on it directly.
    EXPECT_EQ(won["progress"]["lastLevelFinished"], 5);

    EXPECT_EQ(Text(player / "player.data"), saveBefore);
    EXPECT_EQ(Text(player / "prefs.json"), R"({"VendixConsent": 1})");
    // Comparing names as well catches extra files, such as a report or a temporary save.
    EXPECT_EQ(Names(player.path()), namesBefore);
}

// Without a display the window game plays headless, saying which seed it drew.
TEST(PlayerFolder, TheWindowGameDrawsAFreshSeedEachLaunchUnlessOneIsGiven) {
    testsupport::TempDir data;
    // The started program inherits these removals, so it finds no display even on a desktop
    // machine.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    const auto seedOf = [&](const std::string& extra) {
        const auto r =
            testsupport::RunQuillmarch("run --max-seconds 0.1 --data-dir '" + data.path().string() + "'" + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::smatch m;
        return std::regex_search(r.output, m, std::regex("seed (\\d+)")) ? m[1].str() : "none: " + r.output;
    };
    const std::string first = seedOf(""), second = seedOf("");
    EXPECT_NE(first, second);
    // Two outputs without a seed could still differ from each other, so the first must be shown to
    // hold one.
    EXPECT_EQ(first.rfind("none", 0), std::string::npos) << first;
    EXPECT_EQ(seedOf(" --seed 7"), "7");
}

}  // namespace
}  // namespace Quillmarch::app
