#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/LevelTools.h"
#include "app/WindowRunner.h"

namespace Quillmarch::app {

namespace {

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
    bool headless = false;
    auto* runCmd = cli.add_subcommand("run", "Run the game scenes");
    runCmd->add_flag("--headless", headless, "Run without a window at a fixed frame time");
    runCmd->add_option("--data-dir", run.dataDir, "Folder for the save file and reports");
    runCmd->add_option("--seed", run.seed, "Seed of the random numbers");
    runCmd->add_option("--max-seconds", run.maxSeconds, "Seconds of game time to run")->check(CLI::PositiveNumber);
    int fps = 60;
    runCmd->add_option("--fps", fps, "Frames per second of game time (default 60)")->check(CLI::Range(1, 1000));
    auto* level = runCmd->add_option("--level", run.level, "Play this catalogue level, through the debug jump");
    runCmd->add_option("--level-file", run.levelFile, "Play this level record file as the catalogue's test-mode level")
        ->excludes(level);
    runCmd->add_option("--swipes", run.swipes,
                       "Moves to make, each once the game is Playing: U, D, L, R swipe; . waits 0.5 s of game time");
    runCmd->add_option("--report", run.report, "Write the JSON report of the run to this file (- for standard output)");
    auto* screenshot =
        runCmd->add_option("--screenshot", run.screenshot, "Save a PNG picture of the run, drawn offscreen");
    runCmd
        ->add_option("--screenshot-at", run.screenshotAt,
                     "Seconds of game time at which to take the picture (default: the end)")
        ->check(CLI::NonNegativeNumber)
        ->needs(screenshot);
    runCmd->add_option("--audio-out", run.audioOut,
                       "Write the sounds the run would play to this 16-bit WAV file, as long as its game time");
    runCmd->add_flag("--timedemo", run.timedemo,
                     "Draw every frame offscreen as fast as possible and report the drawing times");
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
        const int code = cli.exit(e);
        // The solver's callers (CI, scripts) tell bad options from unsolvable levels by 2.
        const CLI::App* solve = levelsCmd->get_subcommand("solve");
        return code != 0 && solve->parsed() ? 2 : code;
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
