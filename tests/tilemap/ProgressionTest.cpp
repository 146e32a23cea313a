/*
 * Runs the whole application several times over one data folder to see that progress outlives a
 * run. An App sets up the game, loads the gameplay scene and steps one frame, after which its
 * first level is chosen. The tests then raise a win, a loss or a jump, and let that App go out of
 * scope before the next one opens the same folder.
 */
#include <gtest/gtest.h>

#include "content/Game.h"
#include "core/EventManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch {
namespace {

// One run of the application on a data folder that outlives it, with the shipped catalogue.
class App {
public:
    App(const std::filesystem::path& dataDir, std::uint64_t seed)
        : context(engine::StoragePaths(dataDir)), engine(context) {
        context.log.setEcho(false);
        context.random.Seed(seed);
        std::string problem;
        EXPECT_TRUE(content::SetUpGame(engine, {}, problem)) << problem;
        EXPECT_TRUE(engine.scenes().LoadNow(content::kGameplayScene));
        engine.Frame(1.0f / 60.0f);  // the first level is chosen before the first frame
    }
    int CurrentLevel() {
        const auto* manager = engine.scene()->FindComponent<LevelManager>();
        return manager && manager->currentLevel() ? manager->currentLevel()->id : -1;
    }
    EventManager& Bus() { return *EventManager::Instance(context); }

    // Declared before the engine, which is built on it; members are destroyed in reverse order, so
    // the context also outlives the engine.
    engine::Context context;
    engine::Engine engine;
};

TEST(Progression, AWonLevelIsRememberedAcrossRuns) {
    testsupport::TempDir data;
    {
        App first(data.path(), 1);
        EXPECT_EQ(first.CurrentLevel(), 1);
        first.Bus().LevelFinishedEvent();
    }
    {
        App second(data.path(), 1);
        EXPECT_EQ(second.CurrentLevel(), 2);
        second.Bus().LevelFailedEvent();
    }
    App third(data.path(), 1);
    EXPECT_EQ(third.CurrentLevel(), 2) << "a lost level is played again";
}

TEST(Progression, AfterTheLastLevelPlayGoesOnFromTheReplayRange) {
    testsupport::TempDir data;
    int highest = 0;
    {
        App first(data.path(), 1);
        const auto* manager = first.engine.scene()->FindComponent<LevelManager>();
        highest = manager->levelsDatabase->highestID;
        first.Bus().ForceLoadLevelEvent(highest);
        EXPECT_EQ(first.CurrentLevel(), highest);
        first.Bus().LevelFinishedEvent();
    }
    int replay = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        App next(data.path(), seed);
        replay = next.CurrentLevel();
        const auto& db = *next.engine.scene()->FindComponent<LevelManager>()->levelsDatabase;
        EXPECT_GE(replay, db.minRestartLevel) << "seed " << seed;
        EXPECT_LT(replay, db.maxRestartLevel) << "seed " << seed;
        // Runs 1 to 4 raise no win, so all five picks start from the highest level as the last one
        // finished. The win in the fifth stores its pick for the run after the loop.
        if (seed == 5) next.Bus().LevelFinishedEvent();
    }
    App after(data.path(), 6);
    // If the pick was the highest id itself, the next choice is another draw and there is no fixed
    // id to compare with.
    if (replay < highest) {
        EXPECT_EQ(after.CurrentLevel(), replay + 1) << "from the pick, play goes on in id order";
    }
}

}  // namespace
}  // namespace Quillmarch
