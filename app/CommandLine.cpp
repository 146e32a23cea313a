#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

#include "app/HeadlessRunner.h"
#include "app/LevelTools.h"
#include "app/WindowRunner.h"

namespace Quillmarch::app {

namespace {

// Game time a run may be given: a day, far beyond any level and well inside a float's range.
constexpr double kMaxRunSeconds = 86400.0;

// Below this rate a drawn frame holds more logic frames than the game plays at once (see
// Engine::Advance), so the run would go in slow motion.
constexpr int kMinFps = 10;

// The largest screen a phone has, on its long side.
constexpr int kMaxScreenPixels = 4096;

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number written in decimal, as "12", "-0.5" or "1e3": no hexadecimal, no spaces, no inf or nan,
// all of which the C library would read.
bool Decimal(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const std::size_t exponent = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, exponent);
    if (exponent != std::string_view::npos) {
        std::string_view power = text.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-')) power.remove_prefix(1);
        if (!Digits(power)) return false;
    }
    const std::size_t point = mantissa.find('.');
    if (point == std::string_view::npos) return Digits(mantissa);
    const std::string_view whole = mantissa.substr(0, point), part = mantissa.substr(point + 1);
    return (whole.empty() || Digits(whole)) && (part.empty() || Digits(part)) && !(whole.empty() && part.empty());
}

// A whole number in decimal from `min` to `max`; CLI11 alone would take "0x10", "" or a value out
// of range and wrapped.
template <class Number>
CLI::Validator WholeNumber(Number min, Number max) {
    return CLI::Validator(
        [=](const std::string& text) -> std::string {
            Number v{};
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, v);
            const std::string_view digits = std::string_view(text).substr(!text.empty() && text[0] == '-' ? 1 : 0);
            if (Digits(digits) && ec == std::errc() && ptr == end && v >= min && v <= max) return {};
            return "'" + text + "' is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        },
        "N");
}

// Seconds of game time from `min` (excluded when `minExcluded`) up to a day; refuses what is no
// finite decimal number before it becomes a float.
CLI::Validator Seconds(double min, bool minExcluded) {
    return CLI::Validator(
        [=](const std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            const bool number = Decimal(text) && end && *end == '\0' && std::isfinite(v);
            if (number && (minExcluded ? v > min : v >= min) && v <= kMaxRunSeconds) return {};
            return text + " is not a number of seconds " + (minExcluded ? "above " : "from ") +
                   std::to_string(static_cast<int>(min)) + " up to " + std::to_string(static_cast<int>(kMaxRunSeconds));
        },
        "SECONDS");
}

// "540x960": a width and a height of 1 to 4096 pixels, in decimal.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const std::string_view width(text.data(), x), height(text.data() + x + 1, text.size() - x - 1);
    if (!Digits(width) || !Digits(height) || width.size() > 4 || height.size() > 4) return std::nullopt;
    const int w = std::stoi(std::string(width)), h = std::stoi(std::string(height));
    if (w < 1 || h < 1 || w > kMaxScreenPixels || h > kMaxScreenPixels) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Quillmarch: swipe your armies across the grid, merge them and win every battle."};
    cli.set_version_flag("--version", std::string("quillmarch ") + QM_VERSION);
    cli.require_subcommand(0, 1);

    HeadlessOptions run;
    run.startedAt = std::chrono::steady_clock::now();
    bool headless = false;
    auto* runCmd = cli.add_subcommand("run", "Run the game scenes");
    runCmd->add_flag("--headless", headless, "Run without a window at a fixed frame time");
    runCmd->add_option("--data-dir", run.dataDir, "Folder for the save file and reports");
    runCmd->add_option("--seed", run.seed, "Seed of the random numbers, a whole number from 0")
        ->check(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
    runCmd->add_option("--max-seconds", run.maxSeconds, "Seconds of game time to run")->check(Seconds(0, true));
    int fps = 60;
    runCmd->add_option("--fps", fps, "Frames per second of game time (default 60)")->check(WholeNumber(kMinFps, 1000));
    auto* level = runCmd->add_option("--level", run.level, "Play this catalogue level, through the debug jump")
                      ->check(WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    auto* levelFile = runCmd
                          ->add_option("--level-file", run.levelFile,
                                       "Play this level record file as the catalogue's test-mode level")
                          ->excludes(level);
    runCmd->add_option("--level-code", run.levelCode, "Play the level of this share code, as --level-file plays a file")
        ->excludes(level)
        ->excludes(levelFile);
    runCmd->add_option(
        "--swipes", run.swipes,
        "Moves to make, each once the game is Playing: U, D, L, R swipe; z takes the last swipe back (also after a "
        "loss); . waits 0.5 s of game time");
    runCmd->add_option("--report", run.report, "Write the JSON report of the run to this file (- for standard output)");
    auto* screenshot =
        runCmd->add_option("--screenshot", run.screenshot, "Save a PNG picture of the run, drawn offscreen");
    runCmd
        ->add_option("--screenshot-at", run.screenshotAt,
                     "Seconds of game time at which to take the picture (default: the end)")
        ->check(Seconds(0, false))
        ->needs(screenshot);
    runCmd->add_option("--audio-out", run.audioOut,
                       "Write the sounds the run would play to this 16-bit WAV file, as long as its game time");
    runCmd->add_flag("--timedemo", run.timedemo,
                     "Draw every frame offscreen as fast as possible and report the drawing times");
    runCmd->add_flag("--first-frame-time", run.firstFrameTime,
                     "Window: print the milliseconds from the start to the first frame shown, then quit");
    std::string size;
    runCmd->add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& value) {
                return ParseSize(value)
                           ? std::string()
                           : "not WIDTHxHEIGHT of 1 to " + std::to_string(kMaxScreenPixels) + " pixels each: " + value;
            },
            "WxH"));
    constexpr const char* levelsHelp = "Catalogue folder to play instead of the shipped one";
    runCmd->add_option("--levels", run.levelsDir, levelsHelp);
    cli.add_option("--levels", run.levelsDir, levelsHelp);

    LevelToolOptions levelTools;
    CLI::App* levelsCmd = AddLevelsCommand(cli, levelTools);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version answer 0; every mistake in the options is 2 (the solver's callers, CI and
        // scripts, tell bad options from unsolvable levels by it).
        return cli.exit(e) == 0 ? 0 : 2;
    }

    if (*levelsCmd) {
        // `quillmarch --levels DIR levels check` means the same folder as `levels check --levels DIR`.
        if (!levelTools.levelsDir) levelTools.levelsDir = run.levelsDir;
        return RunLevelsCommand(*levelsCmd, levelTools, std::cout, std::cerr);
    }
    if (*runCmd) {
        if (run.screenshotAt && *run.screenshotAt > run.maxSeconds) {
            std::cerr << "quillmarch run: --screenshot-at " << *run.screenshotAt
                      << " is after the end of the run (--max-seconds " << run.maxSeconds << ")\n";
            return 2;
        }
        run.frameSeconds = 1.0f / static_cast<float>(fps);
        if (!size.empty()) run.size = ParseSize(size);
        return headless ? RunHeadless(run, std::cout, std::cerr) : RunWindow(run, std::cout, std::cerr);
    }
    return RunWindow(run, std::cout, std::cerr);
}

}  // namespace Quillmarch::app
