#pragma once

#include <functional>
#include <memory>

#include "content/Game.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

namespace testsupport {

// The real game scene, headless, at a fixed frame time with a fixed seed and a fresh data folder.
class GameFixture {
public:
    explicit GameFixture(std::uint64_t seed = 1) : context(engine::StoragePaths(dataDir.path())), engine(context) {
        context.random.Seed(seed);
        context.log.setEcho(false);
    }

    // Registers the game and loads the gameplay scene; answers the set-up problem, empty when fine.
    // Set `options` first to play another catalogue.
    std::string Boot() {
        std::string problem;
        if (!Quillmarch::content::SetUpGame(engine, options, problem)) return problem;
        if (!engine.scenes().LoadNow(Quillmarch::content::kGameplayScene)) return "no gameplay scene";
        return {};
    }

    engine::Scene& scene() { return *engine.scene(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Steps until `done` holds or `maxSeconds` of game time pass; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 10.0f) {
        const float end = context.clock.time() + maxSeconds;
        while (context.clock.time() < end) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    TempDir dataDir;
    engine::Context context;
    engine::Engine engine;
    Quillmarch::content::GameOptions options;
};

}  // namespace testsupport
