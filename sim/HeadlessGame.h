#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/Game.h"
#include "core/PlayerData.h"
#include "engine/Context.h"
#include "engine/Engine.h"
#include "sim/GameView.h"
#include "sim/HeadlessReport.h"
#include "sim/PlayTrace.h"

namespace Quillmarch::sim {

// One game played without a window at a fixed frame time: set up, a level started, swipes
// performed as real drags through the input actions, frames run until the level is decided
// and its armies have come to rest, or the time is up. Either Play() runs a whole script of
// swipes, or Move, Wait and StepUntilSettled drive the game a step at a time.
//
// A game owns its whole world of state (bus, clock, random numbers, prefs, services), so many
// games may run side by side in one process, each on its own thread; one game is used by one
// thread at a time.
class HeadlessGame {
public:
    struct Settings {
        // Where the save, prefs and reports go; none: in memory only, never the player's folder.
        std::optional<std::string> dataDir;
        // The catalogue, and a level record (a file or one in memory) to play instead of its levels.
        content::GameOptions game;
        // A catalogue level to jump to, as the debug screen does; none: the catalogue's choice.
        std::optional<int> level;
        // Moves: letters U, D, L and R, WAIT_TOKEN for a pause of WAIT_SECONDS, and UNDO_TOKEN to
        // take the last swipe back as the undo button does (also after a loss).
        std::string swipes;
        std::uint64_t seed = 1;
        float maxSeconds = 120.0f;
        float frameSeconds = 1.0f / 60.0f;
        // After a win or a loss, how long the armies may take to come to rest.
        float settleSeconds = 5.0f;
        // When set, records the play after every frame.
        PlayTrace* trace = nullptr;
        // Keeps the log to the game instead of echoing it to standard error.
        bool quiet = false;
        // How the level built behind the title screen is begun: true once it plays, false with
        // the reason. None: through the game's own start, which the title screen's "Play" also
        // raises; the runner presses "Play" itself, as a player would.
        std::function<bool(engine::Engine& engine, std::string& problem)> begin;
    };

    // From a level's building to its start when a player presses "Play" at once: two fades of the
    // loading cover and the frame of the press.
    static constexpr float TITLE_SECONDS = 25.0f / 60.0f;
    static constexpr char WAIT_TOKEN = '.';
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr char UNDO_TOKEN = 'z';

    // Where PlayMoves stopped.
    enum class Pause {
        Ready,    // every move is made and the game would take another one now
        Decided,  // the level is won or lost
        TimeUp,   // the game did not come to either within the time given
    };

    explicit HeadlessGame(const Settings& settings);

    // A game set up, its scene built and its level started, ready for moves; null with the
    // reason in `problem`.
    static std::unique_ptr<HeadlessGame> Start(const Settings& settings, std::string& problem);

    // Registers the game with the engine. False with the reason.
    bool SetUp(std::string& problem);
    // Builds the game scene; its first level is built behind the title screen.
    bool LoadScene(std::string& problem);
    // Starts the level: the one place where a run begins to play (Settings::begin). False with
    // the reason.
    bool StartLevel(std::string& problem);
    // Runs frames until the run is over.
    void Play();
    // Runs frames, making the moves as Play does, until the game would take a move beyond the
    // last one, the level is decided, or `maxSeconds` more seconds of game time have passed.
    Pause PlayMoves(float maxSeconds);
    HeadlessReport Report();
    // What the save file holds, as the game last read or wrote it; none in memory or before the
    // scene is loaded.
    std::optional<PlayerData> StoredProgress();
    // Where play stands now.
    PlayFrame Observe();

    // One swipe, 'U', 'D', 'L' or 'R', as a player makes it: frames run until the game takes
    // swipes, then the drag is made and frames run until it is done. False, with no frame run,
    // for another letter; false when the game takes no swipe within `maxWaitSeconds`. Moves one
    // after the other play frame for frame as Play() plays the same script.
    bool Move(char letter, float maxWaitSeconds = 30.0f);
    // Presses undo as a player does, once the game takes swipes again or at once after a loss.
    // False when there was nothing to take back.
    bool Undo(float maxWaitSeconds = 30.0f);
    // Runs frames for `seconds` of game time.
    void Wait(float seconds);
    // Runs frames until every army is at rest with no battle left and the game takes swipes again,
    // or the level is decided and its armies are at rest (where Play() ends). False when that
    // takes longer than `maxSeconds`. The game may take a swipe a frame or so before it settles.
    bool StepUntilSettled(float maxSeconds = 30.0f);
    // Whether a fresh start from the board's cells and soldiers would stand as this game does
    // (BoardSettled).
    bool Settled();
    GameView State();

    engine::Engine& Engine() { return _engine; }
    engine::Context& Context() { return _context; }

private:
    bool RecordsSound(std::string& problem);
    // Queues the next swipe's drag once the game accepts swipes again.
    void FeedSwipes();
    // The next move is an undo and the level was lost: the run goes on.
    bool UndoAfterLoss();
    bool PressUndo();
    bool ArmiesMoving();
    bool Ready();
    bool BattlesRunning();
    // One frame, recorded in the trace when there is one.
    void Frame();
    // Frames until `done` holds, for at most `seconds` of game time; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);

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
