#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/HeadlessRunner.h"

namespace Quillmarch::app {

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

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (*runCmd) {
        if (!headless) {
            std::cerr << "quillmarch run: only --headless is available in this build\n";
            return 2;
        }
        return RunHeadless(run, std::cout, std::cerr);
    }
    // No window yet: playing means a headless run that says what it does.
    run.verbose = true;
    return RunHeadless(run, std::cout, std::cerr);
}

}  // namespace Quillmarch::app
