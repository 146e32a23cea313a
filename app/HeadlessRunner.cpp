/*
 * Plays the game scene without a window and turns the outcome into a report, optional picture and
 * sound files, and an exit code. RunHeadless refuses bad options first, then settles the data
 * folder and builds a HeadlessGame from the settings that ToSettings derives. The recorders attach
 * to the game's engine between SetUp and LoadScene, and those that draw share one offscreen view.
 * After Play, the picture and sound are finished, the report is written, and last come the
 * warnings about progress that went back or was not saved.
 */
#include "app/HeadlessRunner.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/HeadlessAudio.h"
#include "app/HeadlessScreenshot.h"
#include "app/HeadlessTimedemo.h"
#include "app/LevelCodeTools.h"
#include "app/OffscreenView.h"
#include "app/PlayButton.h"
#include "app/RunDataFolder.h"
#include "app/RunOutputs.h"
#include "content/LevelAssets.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/StoragePaths.h"
#include "sim/HeadlessGame.h"
#include "sim/SwipeScript.h"

namespace Quillmarch::app {

using sim::HeadlessGame;
using sim::HeadlessReport;

namespace {

HeadlessGame::Settings ToSettings(const HeadlessOptions& options, const std::string& dataDir,
                                  std::optional<TilemapData> sharedLevel) {
    HeadlessGame::Settings s;
    s.dataDir = dataDir;
    if (options.levelsDir) s.game.levelsDir = *options.levelsDir;
    if (options.levelFile) s.game.levelFile = *options.levelFile;
    // Set for a share code alone: RunHeadless fills `sharedLevel` from --level-code, while a
    // --level-file travels as a path in `levelFile`.
    s.game.levelRecordShared = sharedLevel.has_value();
    s.game.levelRecord = std::move(sharedLevel);
    s.level = options.level;
    s.swipes = options.swipes;
    // Falls back to 1 when no seed is given but keeps an explicit --seed 0, so runs without the
    // option start from the same seed.
    s.seed = options.seed.value_or(kHeadlessSeed);
    s.maxSeconds = options.maxSeconds;
    s.frameSeconds = options.frameSeconds;
    // A borrowed pointer: whoever fills the options keeps the trace alive until the run is over.
    s.trace = options.trace;
    // The runner begins a level as a player does, with the title screen's "Play", in the logic
    // frames the game plays in at any frame rate.
    s.begin = [](engine::Engine& engine, std::string& problem) {
        return PressPlayButton(engine, engine::Engine::LOGIC_FRAME_SECONDS, 5.0f, problem);
    };
    return s;
}

// A jump to a level or a record of a lower id moves the player's progress back, as the debug
// screen would; on the player's own folder that is never done without a word.
void SayProgressLowered(const std::optional<PlayerData>& before, const std::optional<PlayerData>& after,
                        const std::string& dataDir, std::ostream& err) {
    if (!before || !after) return;
    // Either figure going down is enough for the warning. From level 12 won last and 12 in all, a
    // run that ends at 3 and 12 is reported, since 3 is below 12; one that ends at 13 and 13 stays
    // silent.
    if (after->LastLevelFinished() >= before->LastLevelFinished() &&
        after->TotalLevelsFinished() >= before->TotalLevelsFinished()) {
        return;
    }
    err << "quillmarch: this run moved the progress in " << dataDir << " back from level "
        << before->LastLevelFinished() << " won last, " << before->TotalLevelsFinished() << " won in all, to level "
        << after->LastLevelFinished() << ", " << after->TotalLevelsFinished()
        << " (without --data-dir a run plays on a copy and leaves the player's progress as it is)\n";
}

}  // namespace

std::string CheckSwipes(const std::string& swipes) {
    // Stops at the first unknown letter and names it with the whole script. An empty script
    // passes, as there is nothing to refuse.
    for (const char letter : swipes) {
        if (!sim::SwipeDirection(letter) && letter != sim::HeadlessGame::WAIT_TOKEN &&
            letter != sim::HeadlessGame::UNDO_TOKEN) {
            return "--swipes " + swipes + ": '" + std::string(1, letter) + "' is not one of U, D, L, R, z or .";
        }
    }
    return {};
}

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::string wrong = CheckSwipes(options.swipes); !wrong.empty()) {
        err << "quillmarch: " << wrong << '\n';
        return 2;
    }
    // The `run` command already excludes these pairs while parsing; the count holds the same rule
    // for callers that fill HeadlessOptions themselves.
    if ((options.level ? 1 : 0) + (options.levelFile ? 1 : 0) + (options.levelCode ? 1 : 0) > 1) {
        err << "quillmarch: only one of --level, --level-file and --level-code can be used\n";
        return 2;
    }
    std::optional<TilemapData> sharedLevel;
    // OpenLevelCode has already written its message to `err`, so nothing is added here. On success
    // it leaves the level in `sharedLevel` for ToSettings.
    if (options.levelCode && !OpenLevelCode(*options.levelCode, sharedLevel, err).empty()) return 1;
    const std::filesystem::path playerDir = engine::StoragePaths::Resolve(options.dataDir);
    const OutputProblem outputs =
        CheckRunOutputs(options, playerDir, options.levelsDir.value_or(content::ShippedLevelsDir().string()));
    if (outputs.exitCode != 0) {
        err << "quillmarch: " << outputs.message << '\n';
        return outputs.exitCode;
    }

    std::string problem;
    // Without --data-dir the run starts from the player's progress, on a copy.
    PlayerDataCopy copy;
    // Both branches report failure through `problem`, which is tested once below. `copy` is
    // declared before `game`, so it outlives the game that plays in its folder.
    if (options.dataDir) {
        if (!PrepareDataFolder(*options.dataDir, problem)) problem = "--data-dir " + problem;
    } else {
        copy.Make(playerDir, problem);
    }
    if (!problem.empty()) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    HeadlessGame game(
        ToSettings(options, options.dataDir ? *options.dataDir : copy.Path().string(), std::move(sharedLevel)));
    // The size has to be in the context before SetUp runs and before the offscreen view is opened
    // from that same context.
    if (options.size) {
        game.Context().screen.width = options.size->first;
        game.Context().screen.height = options.size->second;
    }
    if (!game.SetUp(problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    std::unique_ptr<OffscreenView> view;
    // One view serves both the timing and the picture, and stays null when neither is asked for.
    // It is a local of the whole function because the hooks started below draw on it during the
    // engine's frames.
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
    if (!game.LoadScene(problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    // Read before StartLevel, since the jump to a level can itself lower the stored progress; a
    // later reading would hide the drop from SayProgressLowered.
    const std::optional<PlayerData> progressBefore = game.StoredProgress();
    if (!game.StartLevel(problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    if (options.verbose) {
        out << "Quillmarch running headless, data in " << game.Context().storage.persistentDataPath() << ", seed "
            << game.Context().random.seed() << '\n';
    }
    game.Play();
    // Finish may still have to take the picture, when the run ended before its time. If the
    // picture or the sound cannot be written, the run answers 1 here and no report is produced.
    if (options.screenshot && !screenshot.Finish(game.Engine(), err)) return 1;
    if (options.audioOut && !audio.Finish(game.Engine(), err)) return 1;

    HeadlessReport report = game.Report();
    if (options.timedemo) report.render = timedemo.Summary();
    if (options.report && *options.report == "-") {
        out << ReportToJson(report) << '\n';
    } else if (options.report) {
        const std::string text = ReportToJson(report) + '\n';
        std::string error;
        // The bytes point into `text`, which therefore has to live until the call returns.
        if (!engine::WriteFileAtomically(*options.report,
                                         {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
            err << "quillmarch: --report " << *options.report << ": cannot be written: " << error << '\n';
            return 1;
        }
    } else {
        out << "level " << report.level << ' ' << report.outcome << " after " << report.gameTime << " s of game time, "
            << report.swipes << " swipe" << (report.swipes == 1 ? "" : "s") << '\n';
    }
    // Skipped without --data-dir, where the run changed a copy and the player's own progress was
    // not at stake.
    if (options.dataDir) SayProgressLowered(progressBefore, game.StoredProgress(), *options.dataDir, err);
    // Both checks below run before the exit code is chosen, so a run that lost progress and
    // analytics says both. The report is already out by then, even when the answer is 1.
    bool kept = true;
    if (report.unsavedProgress) {
        err << "quillmarch: the save file does not hold this run's progress ("
            << (game.Context().ownsDataFolder() ? "it could not be written" : "another game is using the data folder")
            << "); the report's progress is what it holds\n";
        kept = false;
    }
    if (report.analyticsLost > 0) {
        err << "quillmarch: " << report.analyticsLost << " analytics report"
            << (report.analyticsLost == 1 ? " was" : "s were") << " lost\n";
        kept = false;
    }
    return kept ? 0 : 1;
}

}  // namespace Quillmarch::app
