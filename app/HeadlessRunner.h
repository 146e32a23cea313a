#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Quillmarch::app {

struct HeadlessOptions {
    std::optional<std::string> dataDir;
    // Catalogue folder to play instead of the shipped one.
    std::optional<std::string> levelsDir;
    std::uint64_t seed = 1;
    float maxSeconds = 120.0f;
    float frameSeconds = 1.0f / 60.0f;
    bool verbose = false;
    // A PNG picture of the run, drawn offscreen once `screenshotAt` seconds of game time have
    // passed (at the end of the run when unset).
    std::optional<std::string> screenshot;
    std::optional<float> screenshotAt;
};

// Builds the game scene without a window and plays it at a fixed frame time.
// Answers the exit code.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Quillmarch::app
