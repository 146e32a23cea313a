#include "app/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/HeadlessAudio.h"
#include "app/HeadlessScreenshot.h"
#include "app/HeadlessTimedemo.h"
#include "app/LevelCodeTools.h"
#include "app/OffscreenView.h"
#include "app/RunDataFolder.h"
#include "engine/services/StoragePaths.h"
#include "sim/HeadlessGame.h"
#include "sim/SwipeScript.h"

namespace Quillmarch::app {

using sim::HeadlessGame;
using sim::HeadlessReport;

namespace {

// What is wrong with the swipe letters, empty when all are known.
std::string CheckSwipes(const std::string& swipes) {
    for (const char letter : swipes) {
        if (!sim::SwipeDirection(letter) && letter != sim::HeadlessGame::WAIT_TOKEN) {
            return "--swipes " + swipes + ": '" + std::string(1, letter) + "' is not one of U, D, L, R or .";
        }
    }
    return {};
}

// What is wrong with the picture's file, empty when it can be saved there: its folder must exist.
std::string CheckScreenshot(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return {};
    return "--screenshot " + file + ": the folder " + folder.string() + " does not exist";
}

HeadlessGame::Settings ToSettings(const HeadlessOptions& options, const std::string& dataDir,
                                  std::optional<TilemapData> sharedLevel) {
    HeadlessGame::Settings s;
    s.dataDir = dataDir;
    if (options.levelsDir) s.game.levelsDir = *options.levelsDir;
    if (options.levelFile) s.game.levelFile = *options.levelFile;
    s.game.levelRecord = std::move(sharedLevel);
    s.level = options.level;
    s.swipes = options.swipes;
    s.seed = options.seed.value_or(kHeadlessSeed);
    s.maxSeconds = options.maxSeconds;
    s.frameSeconds = options.frameSeconds;
    s.trace = options.trace;
    return s;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::string wrong = CheckSwipes(options.swipes); !wrong.empty()) {
        err << "quillmarch: " << wrong << '\n';
        return 2;
    }
    if ((options.level ? 1 : 0) + (options.levelFile ? 1 : 0) + (options.levelCode ? 1 : 0) > 1) {
        err << "quillmarch: only one of --level, --level-file and --level-code can be used\n";
        return 2;
    }
    std::optional<TilemapData> sharedLevel;
    if (options.levelCode && !OpenLevelCode(*options.levelCode, sharedLevel, err)) return 1;
    std::ofstream reportFile;
    if (options.report && *options.report != "-") {
        reportFile.open(*options.report, std::ios::trunc);
        if (!reportFile) {
            err << "quillmarch: --report " << *options.report << ": cannot be written\n";
            return 2;
        }
    }

    std::string problem;
    if (options.screenshot) problem = CheckScreenshot(*options.screenshot);
    // Without --data-dir the run starts from the player's progress, on a copy.
    PlayerDataCopy copy;
    if (problem.empty()) {
        if (options.dataDir) {
            if (!PrepareDataFolder(*options.dataDir, problem)) problem = "--data-dir " + problem;
        } else {
            copy.Make(engine::StoragePaths::Resolve(std::nullopt), problem);
        }
    }
    if (!problem.empty()) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    HeadlessGame game(
        ToSettings(options, options.dataDir ? *options.dataDir : copy.Path().string(), std::move(sharedLevel)));
    if (options.size) {
        game.Context().screen.width = options.size->first;
        game.Context().screen.height = options.size->second;
    }
    if (!game.SetUp(problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    std::unique_ptr<OffscreenView> view;
    if (options.screenshot || options.timedemo) {
        view = OffscreenView::Open(game.Context(), problem);
        if (!view) {
            err << "quillmarch: " << (options.timedemo ? "--timedemo" : "--screenshot " + *options.screenshot) << ": "
                << problem << '\n';
            return 1;
        }
    }
    HeadlessTimedemo timedemo;
    if (options.timedemo) timedemo.Start(game.Engine(), *view);
    HeadlessScreenshot screenshot;
    if (options.screenshot) {
        screenshot.Start(game.Engine(), *view, *options.screenshot, options.screenshotAt, options.timedemo);
    }
    HeadlessAudio audio;
    if (options.audioOut) audio.Start(game.Engine(), *options.audioOut);
    if (!game.LoadScene(problem) || !game.StartLevel(problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    if (options.verbose) {
        out << "Quillmarch running headless, data in " << game.Context().storage.persistentDataPath() << ", seed "
            << game.Context().random.seed() << '\n';
    }
    game.Play();
    if (options.screenshot && !screenshot.Finish(game.Engine(), err)) return 1;
    if (options.audioOut && !audio.Finish(game.Engine(), err)) return 1;

    HeadlessReport report = game.Report();
    if (options.timedemo) report.render = timedemo.Summary();
    if (options.report) {
        std::ostream& to = *options.report == "-" ? out : reportFile;
        to << ReportToJson(report) << '\n';
        if (!to.flush()) {
            err << "quillmarch: --report " << *options.report << ": cannot be written\n";
            return 1;
        }
    } else {
        out << "level " << report.level << ' ' << report.outcome << " after " << report.gameTime << " s of game time, "
            << report.swipes << " swipe" << (report.swipes == 1 ? "" : "s") << '\n';
    }
    if (report.unsavedProgress) {
        err << "quillmarch: the save file does not hold this run's progress (it could not be written); the "
               "report's progress is what it holds\n";
        return 1;
    }
    return 0;
}

}  // namespace Quillmarch::app
