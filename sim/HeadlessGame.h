#pragma once

#include <optional>
#include <string>

#include "content/Game.h"
#include "engine/Context.h"
#include "engine/Engine.h"
#include "sim/HeadlessReport.h"
#include "sim/PlayTrace.h"

namespace Quillmarch::sim {

// The game played without a window at a fixed frame time: set up, a level started, swipes
// performed as real drags through the input actions, frames run until the level is decided
// and its armies have come to rest, or the time is up.
class HeadlessGame {
public:
    struct Settings {
        std::optional<std::string> dataDir;
        content::GameOptions game;
        // A catalogue level to jump to, as the debug screen does; none: the catalogue's choice.
        std::optional<int> level;
        // Letters U, D, L and R.
        std::string swipes;
        std::uint64_t seed = 1;
        float maxSeconds = 120.0f;
        float frameSeconds = 1.0f / 60.0f;
        // After a win or a loss, how long the armies may take to come to rest.
        float settleSeconds = 5.0f;
        // When set, records the play after every frame of Play().
        PlayTrace* trace = nullptr;
    };

    explicit HeadlessGame(const Settings& settings);

    // Registers the game with the engine. False with the reason.
    bool SetUp(std::string& problem);
    // Builds the game scene; its first level is built behind the title screen.
    bool LoadScene(std::string& problem);
    // Starts the level: the one place where a run begins to play. False with the reason.
    bool StartLevel(std::string& problem);
    // Runs frames until the run is over.
    void Play();
    HeadlessReport Report();
    // Where play stands now.
    PlayFrame Observe();

    engine::Engine& engine() { return _engine; }
    engine::Context& context() { return _context; }

private:
    // Queues the next swipe's drag once the game accepts swipes again.
    void FeedSwipes();
    bool ArmiesMoving();

    Settings _settings;
    engine::Context _context;
    engine::Engine _engine{_context};
    std::size_t _nextSwipe = 0;
    bool _dragQueued = false;
    int _swipesPerformed = 0;
};

}  // namespace Quillmarch::sim
