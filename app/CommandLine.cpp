#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/LevelTools.h"
#include "app/WindowRunner.h"

namespace Quillmarch::app {

namespace {

// Game time a run may be given: a day, far beyond any level and well inside a float's range.
constexpr double kMaxRunSeconds = 86400.0;

// Seconds of game time from `min` (excluded when `minExcluded`) up to a day; refuses what is no
// finite number before it becomes a float.
CLI::Validator Seconds(double min, bool minExcluded) {
    return CLI::Validator(
        [=](const std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            const bool number = !text.empty() && end && *end == '\0' && std::isfinite(v);
            if (number && (minExcluded ? v > min : v >= min) && v <= kMaxRunSeconds) return {};
            return text + " is not a number of seconds " + (minExcluded ? "above " : "from ") +
                   std::to_string(static_cast<int>(min)) + " up to " + std::to_string(static_cast<int>(kMaxRunSeconds));
        },
        "SECONDS");
}

// "540x960": a width and a height of 1 to 8192 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X')) {
        return std::nullopt;
    }
    if (width < 1 || height < 1 || width > 8192 || height > 8192) return std::nullopt;
    return std::pair{width, height};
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
    runCmd->add_option("--seed", run.seed, "Seed of the random numbers");
    runCmd->add_option("--max-seconds", run.maxSeconds, "Seconds of game time to run")->check(Seconds(0, true));
    int fps = 60;
    runCmd->add_option("--fps", fps, "Frames per second of game time (default 60)")->check(CLI::Range(1, 1000));
    auto* level = runCmd->add_option("--level", run.level, "Play this catalogue level, through the debug jump");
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
            [](std::string& value) { return ParseSize(value) ? std::string() : "not WIDTHxHEIGHT: " + value; }, "WxH"));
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
