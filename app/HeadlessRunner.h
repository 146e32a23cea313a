#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

namespace Quillmarch::sim {
class PlayTrace;
}

namespace Quillmarch::app {

inline constexpr std::uint64_t kHeadlessSeed = 1;

struct HeadlessOptions {
    std::optional<std::string> dataDir;
    // Catalogue folder to play instead of the shipped one.
    std::optional<std::string> levelsDir;
    // A catalogue level to play, reached through the catalogue's debug jump.
    std::optional<int> level;
    // A level record file to play as the catalogue's test-mode record.
    std::optional<std::string> levelFile;
    // A level's share code, played as a level file is once it is read and checked.
    std::optional<std::string> levelCode;
    // Moves to make, each once the game accepts swipes again: letters U, D, L and R, and '.' for a
    // pause of half a second of game time before the next move.
    std::string swipes;
    // Where the JSON report goes; "-" for standard output.
    std::optional<std::string> report;
    // Seed of the random numbers; without one a headless run takes kHeadlessSeed and the window
    // game a fresh seed every launch.
    std::optional<std::uint64_t> seed;
    float maxSeconds = 120.0f;
    float frameSeconds = 1.0f / 60.0f;
    bool verbose = false;
    // A PNG picture of the run, drawn offscreen once `screenshotAt` seconds of game time have
    // passed (at the end of the run when unset).
    std::optional<std::string> screenshot;
    std::optional<float> screenshotAt;
    // Draw every frame offscreen as fast as the machine allows and add the drawing times to the
    // report.
    bool timedemo = false;
    // The screen's size in pixels, width and height; the game's own 540 × 960 when unset.
    std::optional<std::pair<int, int>> size;
    // When set, records the play frame by frame.
    sim::PlayTrace* trace = nullptr;
    // A 16-bit WAV file of the sounds the run would have played, as long as its game time.
    std::optional<std::string> audioOut;
    // The window game: once its first frame is shown, says how long that took since `startedAt`
    // and ends.
    bool firstFrameTime = false;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

// What is wrong with the letters of --swipes, empty when all are known (U, D, L, R, z to undo the
// last swipe and . for a wait).
std::string CheckSwipes(const std::string& swipes);

// Builds the game scene without a window and plays it at a fixed frame time as fast as the
// machine allows. Answers the exit code: 0 for a finished run, whatever its outcome; 1 when the
// game or its level cannot be set up; 2 for bad options.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
