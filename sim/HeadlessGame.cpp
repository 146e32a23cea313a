/*
 * Builds the game scene, feeds it moves as scripted pointer drags and reads its state back. Start
 * is the way in: it returns a game only once a level is in play. From there Play and PlayMoves
 * work through the letters in the settings by way of FeedSwipes, while Move, Undo and Wait let a
 * caller act step by step through RunUntil. Both ways share the flag for a drag under way and the
 * count of swipes. Observe gathers the armies for State, Report and the trace.
 */
#include "sim/HeadlessGame.h"

#include <algorithm>

#include "armies/EnemyObject.h"
#include "armies/PlayerObject.h"
#include "armies/PowerUpObject.h"
#include "combat/BattleManager.h"
#include "combat/EnemyController.h"
#include "content/undo/UndoController.h"
#include "core/BusLink.h"
#include "core/DataManager.h"
#include "core/EventManager.h"
#include "player/PlayerMovement.h"
#include "sim/BoardPosition.h"
#include "sim/SwipeScript.h"
#include "tilemap/LevelManager.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch::sim {

namespace {

// Asked afresh on each call and not kept, because a frame, a swipe or an undo may change the
// answer.
GameState CurrentState(const engine::Context& context) {
    return BusLink(EventManager::Instance(context)).Ask(&EventManager::OnGetGameState);
}

bool Decided(GameState state) { return state == GameState::GameEndedVictory || state == GameState::GameEndedLost; }

template <class Army>
HeadlessReport::Army Entry(const Army& army) {
    // An army that stands on no tile is still listed with its soldiers, at (-1, -1).
    const TileBase* tile = army.Tile();
    return {tile ? tile->X() : -1, tile ? tile->Y() : -1, army.GetSoldierCount()};
}

// Serves player armies and enemies alike. The soldiers' positions go into one shared list that
// does not say whose they are; empty soldier slots are skipped.
template <class Army>
void Collect(Army& army, std::vector<HeadlessReport::Army>& entries, std::vector<engine::Vec3>& soldiers) {
    entries.push_back(Entry(army));
    for (const auto& soldier : army.GetSoldiers()) {
        if (soldier) soldiers.push_back(soldier->GetPosition());
    }
}

engine::StoragePaths Storage(const std::optional<std::string>& dataDir) {
    return dataDir ? engine::StoragePaths(*dataDir) : engine::StoragePaths();
}

}  // namespace

HeadlessGame::HeadlessGame(const Settings& settings) : _settings(settings), _context(Storage(settings.dataDir)) {
    // Seeded before Start sets up or loads anything, so the draws made while the scene is built
    // follow from the seed too.
    _context.random.Seed(settings.seed);
    if (settings.quiet) _context.log.setEcho(false);
}

std::unique_ptr<HeadlessGame> HeadlessGame::Start(const Settings& settings, std::string& problem) {
    auto game = std::make_unique<HeadlessGame>(settings);
    // The order matters: the scene needs the set-up game, and the level needs the scene. The first
    // step that fails ends the chain, leaves its reason in `problem`, and the half-built game is
    // destroyed on return.
    if (!game->SetUp(problem) || !game->LoadScene(problem) || !game->StartLevel(problem)) return nullptr;
    return game;
}

bool HeadlessGame::SetUp(std::string& problem) { return content::SetUpGame(_engine, _settings.game, problem); }

bool HeadlessGame::LoadScene(std::string& problem) {
    if (!_engine.scenes().LoadNow(content::kGameplayScene)) {
        problem = "could not build the game scene";
        return false;
    }
    // The state machine has the first level built before its first frame.
    _engine.Frame(engine::Engine::LOGIC_FRAME_SECONDS);
    // Checked after the frame above, since building the first level is what reads its record.
    return RecordsSound(problem);
}

// The records read so far, on demand, could all be used.
bool HeadlessGame::RecordsSound(std::string& problem) {
    const engine::Scene* scene = _engine.scene();
    const LevelManager* levels = scene ? scene->FindComponent<LevelManager>() : nullptr;
    // Without a catalogue there are no records to complain of, so this counts as sound.
    if (!levels || !levels->levelsDatabase) return true;
    const std::vector<std::string> problems = levels->levelsDatabase->ReadingProblems();
    if (problems.empty()) return true;
    // Only the first problem is passed on, even when several records failed.
    problem = problems.front();
    return false;
}

bool HeadlessGame::StartLevel(std::string& problem) {
    EventManager* bus = EventManager::Instance(_context);
    if (!bus) {
        problem = "the game scene has no event bus";
        return false;
    }
    if (_settings.level) {
        const int id = *_settings.level;
        const LevelManager* levels = _engine.scene()->FindComponent<LevelManager>();
        const bool found = levels && levels->levelsDatabase && levels->levelsDatabase->GetLevelCustom(id);
        // Comes before the test of `found`: looking the level up may have read a faulty record,
        // and the reading problem explains more than "no level with this id" would.
        if (!RecordsSound(problem)) return false;
        if (!found) {
            problem = "--level " + std::to_string(id) + ": the catalogue has no level with this id";
            return false;
        }
        // As the debug screen jumps, the levels before `id` read as won and the label and the
        // reports say level `id`; in one save, so a kill leaves the old progress or the new. Level 1
        // is played itself, not the replay range the catalogue's own jump to 1 goes to.
        bus->SetProgressEvent(id - 1, id - 1);
        // Must follow the progress call, as the restart builds the level that the progress points
        // to: for level 5 the progress reads 4 by now.
        bus->RestartGameEvent();
    }
    // A `begin` from the settings replaces the title wait and the start altogether, yet it is held
    // to the same two checks below: sound records and a game in play.
    if (_settings.begin) {
        if (!_settings.begin(_engine, problem)) return false;
    } else {
        // A player who presses "Play" at once starts the level as long after it was built as the
        // loading cover takes to fade out and, on the press, in again; the blades and obstacles
        // have run as long when the first swipe comes. The level built with the scene was built
        // a frame ago; a jump has just built and started its own.
        // In logic frames, as the game plays whatever the rate at which it is drawn.
        constexpr float kFrame = engine::Engine::LOGIC_FRAME_SECONDS;
        _engine.RunFor(TITLE_SECONDS - (_settings.level ? 0.0f : kFrame), kFrame, {});
        // The game's own start of the level built behind the title screen.
        if (CurrentState(_context) == GameState::Menu) bus->StartGameEvent();
    }
    // Starting may have read further records. Asking here first names a bad one, where the next
    // check would only say that the level did not start.
    if (!RecordsSound(problem)) return false;
    if (CurrentState(_context) != GameState::Playing) {
        problem = "the level did not start";
        return false;
    }
    return true;
}

// No current scene counts as nothing moving, so loops that wait for rest do not hang on it.
bool HeadlessGame::ArmiesMoving() {
    const engine::Scene* scene = _engine.scenes().current();
    return scene && sim::ArmiesMoving(*scene);
}

void HeadlessGame::FeedSwipes() {
    // A drag counts as a swipe once the pointer has finished it. The same call may then go on to
    // the next letter.
    if (_dragQueued && _context.input.scriptedPointer.idle()) {
        _dragQueued = false;
        ++_swipesPerformed;
    }
    // One thing at a time: no letter is read while a drag is under way or a wait runs, so "U"
    // followed by "R" can't overlap.
    if (_dragQueued || _nextSwipe >= _settings.swipes.size() || _context.clock.time() < _waitUntil) return;
    // Outside play the letters stay in the list until the game takes moves again; the one
    // exception is an undo that is next after a loss.
    if (CurrentState(_context) != GameState::Playing && !UndoAfterLoss()) return;
    // The letter is used up whatever comes of it: an undo with nothing to take back, or a
    // character that is no move, is passed over.
    const char move = _settings.swipes[_nextSwipe++];
    if (move == UNDO_TOKEN) {
        PressUndo();
    } else if (move == WAIT_TOKEN) {
        _waitUntil = _context.clock.time() + WAIT_SECONDS;
    } else if (const auto dir = SwipeDirection(move)) {
        QueueSwipe(_context.input, _context.screen, *dir);
        _dragQueued = true;
    }
}

// Looks at the next letter without taking it, so FeedSwipes must ask before it moves `_nextSwipe`
// on. Play asks as well, to keep a lost game running when its undo is still to come.
bool HeadlessGame::UndoAfterLoss() {
    return _nextSwipe < _settings.swipes.size() && _settings.swipes[_nextSwipe] == UNDO_TOKEN &&
           CurrentState(_context) == GameState::GameEndedLost;
}

// Returns false when there is no move to take back. The swipe count stays as it is, so it tells
// the drags made and not the moves still standing.
bool HeadlessGame::PressUndo() {
    engine::Scene* scene = _engine.scenes().current();
    auto* undo = scene ? scene->FindComponent<UndoController>() : nullptr;
    if (!undo || undo->Moves() == 0) return false;
    undo->OnUndoPressed();
    return true;
}

// A wait at the end of the list has to run out as well before the game counts as ready.
bool HeadlessGame::Ready() {
    return !_dragQueued && _nextSwipe >= _settings.swipes.size() && CurrentState(_context) == GameState::Playing &&
           _context.clock.time() >= _waitUntil;
}

HeadlessGame::Pause HeadlessGame::PlayMoves(float maxSeconds) {
    const float frame = _settings.frameSeconds;
    const float until = _context.clock.time() + maxSeconds;
    // A second limit, in frames, ends the loop if the game clock stands still: 1 second at 0.25 a
    // frame allows 4 + 2 = 6 frames, the extra two making up for the fraction cut off and for
    // rounding.
    const long maxFrames = static_cast<long>(maxSeconds / frame) + 2;
    for (long frames = 0; frames < maxFrames && _context.clock.time() < until; ++frames) {
        // Fed before the state is tested, so an undo that is due after a loss is pressed before
        // the loss can be reported as the end.
        FeedSwipes();
        if (Decided(CurrentState(_context))) return Pause::Decided;
        if (Ready()) return Pause::Ready;
        Frame();
    }
    // The loop may end right after a frame, so its result is looked at once more; a win on the
    // last frame is then not reported as TimeUp.
    FeedSwipes();
    if (Decided(CurrentState(_context))) return Pause::Decided;
    return Ready() ? Pause::Ready : Pause::TimeUp;
}

void HeadlessGame::Play() {
    const float frame = _settings.frameSeconds;
    // Bounded in frames too, should game time stand still.
    // Worked out in double and capped, so no time given converts to an integer out of range.
    const double frames = (static_cast<double>(_settings.maxSeconds) + _settings.settleSeconds) / frame + 2.0;
    constexpr double kMostFrames = 1e12;
    // Written as "not greater than zero" so that a NaN also gives 0 frames. With 60 seconds, 2 to
    // settle and 0.5 a frame, the limit is 62 / 0.5 + 2 = 126.
    const long maxFrames = !(frames > 0.0) ? 0 : static_cast<long>(std::min(frames, kMostFrames));
    std::optional<float> settleUntil;
    for (long frames = 0; frames < maxFrames; ++frames) {
        const float now = _context.clock.time();
        // Set once, when the game is decided and no undo follows. From then on the settling time
        // replaces `maxSeconds` as the limit.
        if (!settleUntil && Decided(CurrentState(_context)) && !UndoAfterLoss()) {
            settleUntil = now + _settings.settleSeconds;
        }
        if (settleUntil) {
            // Armies still on their way get up to `settleSeconds` to arrive; with none moving the
            // game ends at once.
            if (!ArmiesMoving() || now >= *settleUntil) return;
        } else if (now >= _settings.maxSeconds) {
            return;
        }
        FeedSwipes();
        // The moves are read before every logic frame, so that each is made on the same frame at
        // any frame rate.
        _engine.Advance(_settings.frameSeconds, [this] { FeedSwipes(); });
        // One entry for each drawn frame, however many logic frames it held.
        if (_settings.trace) _settings.trace->Add(Observe());
    }
}

// Unlike the loop in Play, this reads no letters from the settings, so the list stays untouched
// while Move, Undo or Wait let time pass.
void HeadlessGame::Frame() {
    _engine.Advance(_settings.frameSeconds);
    if (_settings.trace) _settings.trace->Add(Observe());
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// once more after the last frame, so a change made there still counts.
bool HeadlessGame::RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = _context.clock.time() + seconds;
    // Bounded in frames too, should game time stand still.
    const long maxFrames = static_cast<long>(seconds / _settings.frameSeconds) + 2;
    for (long frames = 0; frames < maxFrames && _context.clock.time() < end; ++frames) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool HeadlessGame::BattlesRunning() {
    const engine::Scene* scene = _engine.scenes().current();
    return scene && sim::BattlesRunning(*scene);
}

// Makes one swipe outside the list in the settings. A letter that is no direction fails before any
// time passes. True means that the drag was given to the game, not that an army moved;
// StepUntilSettled follows the outcome.
bool HeadlessGame::Move(char letter, float maxWaitSeconds) {
    const auto dir = SwipeDirection(letter);
    if (!dir) return false;
    if (!RunUntil([this] { return CurrentState(_context) == GameState::Playing; }, maxWaitSeconds)) return false;
    QueueSwipe(_context.input, _context.screen, *dir);
    _dragQueued = true;
    // The drag takes a few frames; it is done once the pointer is idle again.
    RunUntil([this] { return _context.input.scriptedPointer.idle(); }, maxWaitSeconds);
    // Cleared and counted here, because FeedSwipes does not run during these frames and would
    // otherwise count the same drag again later.
    _dragQueued = false;
    ++_swipesPerformed;
    return true;
}

// A won game does not take an undo, so the call then waits out its time and returns false. It also
// returns false when the game is ready but has no move to take back.
bool HeadlessGame::Undo(float maxWaitSeconds) {
    const auto takes = [this] {
        const GameState state = CurrentState(_context);
        return state == GameState::Playing || state == GameState::GameEndedLost;
    };
    return RunUntil(takes, maxWaitSeconds) && PressUndo();
}

void HeadlessGame::Wait(float seconds) {
    const float end = _context.clock.time() + seconds;
    // The small tolerance accepts a clock that rounding left just short of `end`, where another
    // whole frame would overshoot.
    RunUntil([&] { return _context.clock.time() + 1e-6f >= end; }, seconds);
}

bool HeadlessGame::StepUntilSettled(float maxSeconds) {
    return RunUntil(
        [this] {
            const GameState state = CurrentState(_context);
            // Once the game is decided, only moving armies are waited for; a battle still listed
            // does not hold it up.
            if (Decided(state)) return !ArmiesMoving();
            return state == GameState::Playing && !ArmiesMoving() && !BattlesRunning();
        },
        maxSeconds);
}

// Stricter than StepUntilSettled: a decided game passes there but not here, and armies out of
// spawn order fail here too.
bool HeadlessGame::Settled() {
    const engine::Scene* scene = _engine.scenes().current();
    return scene && BoardSettled(*scene);
}

GameView HeadlessGame::State() {
    GameView view;
    PlayFrame now = Observe();
    view.state = now.state;
    view.armies = std::move(now.armies);
    view.enemies = std::move(now.enemies);
    view.time = _context.clock.time();
    view.swipes = _swipesPerformed;
    const engine::Scene* scene = _engine.scenes().current();
    EventManager* bus = EventManager::Instance(_context);
    // Without a scene or bus the view still carries the state, the clock and the swipes, with the
    // lists left empty.
    if (!scene || !bus) return view;
    view.playerCount = bus->GetPlayerCountEvent();
    view.enemyCount = bus->GetEnemyCountEvent();
    if (const auto* levels = scene->FindComponent<LevelManager>(); levels && levels->currentLevel()) {
        view.level = levels->currentLevel()->id;
    }
    const auto* map = scene->FindComponent<TilemapManager>();
    const auto* tiles = map ? map->Tiles() : nullptr;
    if (!tiles) return view;
    for (const auto& tile : *tiles) {
        CellView cell{tile->X(), tile->Y(), tile->Kind(), tile->KindValue()};
        const TileObjectBase* on = tile->TileObject();
        // The casts tell what stands on the tile; when none fits, the cell keeps occupant None and
        // value 0.
        if (const auto* army = dynamic_cast<const PlayerObject*>(on)) {
            cell.occupant = Occupant::Army;
            cell.value = army->GetSoldierCount();
        } else if (const auto* enemy = dynamic_cast<const EnemyObject*>(on)) {
            cell.occupant = Occupant::Enemy;
            cell.value = enemy->GetSoldierCount();
        } else if (const auto* power = dynamic_cast<const PowerUpObject*>(on)) {
            cell.occupant = Occupant::PowerUp;
            cell.value = power->Add();
        }
        view.cells.push_back(cell);
    }
    return view;
}

HeadlessReport HeadlessGame::Report() {
    HeadlessReport report;
    report.gameTime = _context.clock.time();
    // Play can return before FeedSwipes has counted the last drag, so one that is finished but
    // uncounted is added here.
    report.swipes = _swipesPerformed + (_dragQueued && _context.input.scriptedPointer.idle() ? 1 : 0);
    const GameState state = CurrentState(_context);
    // Whatever is neither won nor lost, the title menu included, reads as "unfinished".
    report.outcome = state == GameState::GameEndedVictory ? "won"
                     : state == GameState::GameEndedLost  ? "lost"
                                                          : "unfinished";
    // Collected before the scene is asked for, so the analytics are reported even when there is
    // none.
    for (const auto& r : _context.vendix.reports()) report.analytics.push_back(r.json);
    const engine::Scene* scene = _engine.scenes().current();
    EventManager* bus = EventManager::Instance(_context);
    if (!scene || !bus) return report;
    if (const auto* levels = scene->FindComponent<LevelManager>(); levels && levels->currentLevel()) {
        report.level = levels->currentLevel()->id;
    }
    PlayFrame now = Observe();
    report.armies = std::move(now.armies);
    report.enemies = std::move(now.enemies);
    report.lastLevelFinished = bus->GetLastLevelFinishedEvent();
    report.totalLevelsFinished = bus->GetTotalLevelsFinishedEvent();
    report.analyticsLost = _context.vendix.lostReports();
    // The progress is what the save file holds; the game's own, when it could not be stored, is
    // reported beside it.
    if (const auto* store = scene->FindComponent<DataManager>(); store && !store->filePath.empty()) {
        // A store that holds nothing yet reads as default progress.
        const PlayerData stored = store->storedPlayerData.value_or(PlayerData());
        // An empty optional differs from every value, so progress that was never stored is always
        // reported as unsaved. This has to come before the fields are overwritten below: with 5
        // levels finished in the game and 4 in the file, the report says 4 and lists 5 as unsaved.
        if (store->storedPlayerData != PlayerData(report.lastLevelFinished, report.totalLevelsFinished)) {
            report.unsavedProgress = {report.lastLevelFinished, report.totalLevelsFinished};
        }
        report.lastLevelFinished = stored.LastLevelFinished();
        report.totalLevelsFinished = stored.TotalLevelsFinished();
    }
    return report;
}

// None stands both for a game without a save file and for one whose file holds nothing; the caller
// can't tell the two apart.
std::optional<PlayerData> HeadlessGame::StoredProgress() {
    const engine::Scene* scene = _engine.scenes().current();
    const auto* store = scene ? scene->FindComponent<DataManager>() : nullptr;
    if (!store || store->filePath.empty()) return std::nullopt;
    return store->storedPlayerData;
}

// Player armies come from the event bus and enemies from their controller, and handles that no
// longer lead to an object are skipped. In the soldiers' list the armies' positions come before
// the enemies'.
PlayFrame HeadlessGame::Observe() {
    PlayFrame frame;
    frame.state = CurrentState(_context);
    const engine::Scene* scene = _engine.scenes().current();
    EventManager* bus = EventManager::Instance(_context);
    if (!scene || !bus) return frame;
    if (const auto* armies = bus->GetPlayerObjectsEvent()) {
        for (const auto& army : *armies) {
            if (army) Collect(*army, frame.armies, frame.soldiers);
        }
    }
    if (const auto* enemies = scene->FindComponent<EnemyController>()) {
        for (const auto& enemy : enemies->Enemies()) {
            if (enemy) Collect(*enemy, frame.enemies, frame.soldiers);
        }
    }
    return frame;
}

}  // namespace Quillmarch::sim
