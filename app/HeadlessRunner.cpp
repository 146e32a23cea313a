#include "app/HeadlessRunner.h"

#include <ostream>

#include "app/HeadlessScreenshot.h"
#include "content/Game.h"
#include "engine/Engine.h"

namespace Quillmarch::app {

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    engine::Context context{engine::StoragePaths(engine::StoragePaths::Resolve(options.dataDir))};
    context.random.Seed(options.seed);
    engine::Engine engine(context);
    std::string problem;
    content::GameOptions game;
    if (options.levelsDir) game.levelsDir = *options.levelsDir;
    if (!content::SetUpGame(engine, game, problem)) {
        err << "quillmarch: " << problem << '\n';
        return 1;
    }
    HeadlessScreenshot screenshot;
    if (options.screenshot) {
        std::string error;
        if (!screenshot.Start(engine, *options.screenshot, options.screenshotAt, error)) {
            err << "quillmarch: --screenshot " << *options.screenshot << ": " << error << '\n';
            return 1;
        }
    }
    if (!engine.scenes().LoadNow(content::kGameplayScene)) {
        err << "quillmarch: could not build the game scene\n";
        return 1;
    }
    if (options.verbose) out << "Quillmarch running headless, data in " << context.storage.persistentDataPath() << '\n';
    const int frames = engine.RunFor(options.maxSeconds, options.frameSeconds);
    if (options.screenshot && !screenshot.Finish(engine, err)) return 1;
    if (options.verbose) out << "Ran " << frames << " frames, " << context.clock.time() << " s of game time\n";
    return 0;
}

}  // namespace Quillmarch::app
