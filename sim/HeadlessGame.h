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
        // Keeps the save and the reports in memory, as on a fresh device, ignoring dataDir.
        bool inMemory = false;
        content::GameOptions game;
        // A catalogue level to jump to, as the debug screen does; none: the catalogue's choice.
        std::optional<int> level;
        // Moves: letters U, D, L and R, and WAIT_TOKEN for a pause of WAIT_SECONDS.
        std::string swipes;
        std::uint64_t seed = 1;
        float maxSeconds = 120.0f;
        float frameSeconds = 1.0f / 60.0f;
        // After a win or a loss, how long the armies may take to come to rest.
        float settleSeconds = 5.0f;
        // When set, records the play after every frame of Play().
        PlayTrace* trace = nullptr;
    };

    static constexpr char WAIT_TOKEN = '.';
    static constexpr float WAIT_SECONDS = 0.5f;

    // Where PlayMoves stopped.
    enum class Pause {
        Ready,    // every move is made and the game would take another one now
        Decided,  // the level is won or lost
        TimeUp,   // the game did not come to either within the time given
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
    // Runs frames, making the moves as Play does, until the game would take a move beyond the
    // last one, the level is decided, or `maxSeconds` more seconds of game time have passed.
    Pause PlayMoves(float maxSeconds);
    HeadlessReport Report();
    // Where play stands now.
    PlayFrame Observe();

    engine::Engine& engine() { return _engine; }
    engine::Context& context() { return _context; }

private:
    // Queues the next swipe's drag once the game accepts swipes again.
    void FeedSwipes();
    bool ArmiesMoving();
    bool Ready();

    Settings _settings;
    engine::Context _context;
    engine::Engine _engine{_context};
    std::size_t _nextSwipe = 0;
    bool _dragQueued = false;
    int _swipesPerformed = 0;
    // Game time before which no move is made, set by a wait.
    float _waitUntil = 0.0f;
};

}  // namespace Quillmarch::sim
