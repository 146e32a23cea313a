/*
 * Works out the next swipe in short steps. The first Step starts a ModelSearch from the given
 * board, or begins to replay the played moves in a separate SimGame until a board can be read;
 * later Steps carry the work on. Once _over is set, each Step returns true at once, and NextMove
 * and NoWin hold the result, which may be neither.
 */
#include "solver/HintFinder.h"

#include "engine/scene/Scene.h"
#include "sim/BoardPosition.h"

namespace Quillmarch::solver {

namespace {

// Game time the player's moves may take to replay, each, before the game counts as stuck.
constexpr float kMoveSeconds = 30.0f;
constexpr float kSliceSeconds = 1.0f / 60.0f;

}  // namespace

HintFinder::HintFinder(LevelRef level, std::uint64_t seed, std::string played, std::optional<rules::Board> board,
                       std::chrono::microseconds stepBudget, int maxMoves)
    : _level(std::move(level)), _seed(seed), _played(std::move(played)), _stepBudget(stepBudget), _maxMoves(maxMoves) {
    // A level already loaded is used as it is. A failed load ends the search before its first
    // Step, with no move and no NoWin.
    if (!_level.assets) {
        std::string problem;
        if (!LoadLevel(_level, problem)) _over = true;
    }
    if (board && !_over) _start = std::move(board);
}

void HintFinder::Begin(rules::Board board) {
    ModelSearch::Settings settings;
    settings.level = _level;
    settings.seed = _seed;
    settings.played = _played;
    settings.maxMoves = _maxMoves;
    settings.maxStates = MAX_STATES;
    settings.moveSeconds = kMoveSeconds;
    settings.sliceSeconds = kSliceSeconds;
    settings.record = _record;
    _search = std::make_unique<ModelSearch>(std::move(board), std::move(settings));
}

// True means the hint is over without a search. False means either that time ran out or that the
// search has begun, which Step tells apart by _search.
bool HintFinder::Replay(std::chrono::steady_clock::time_point until) {
    if (!_replay) {
        _replay = std::make_unique<SimGame>(_level, _seed, _played);
        std::string problem;
        if (!_replay->Start(problem)) return _over = true;
    }
    for (;;) {
        const std::optional<Stop> stop = _replay->Advance(kSliceSeconds);
        _spent += kSliceSeconds;
        if (stop == Stop::Ready) {
            std::optional<rules::Board> board = SettledBoard(*_replay);
            if (const engine::Scene* scene = _replay->Game().Engine().scenes().current(); scene && !_record) {
                if (const TilemapData* record = sim::BoardLevel(*scene))
                    _record = std::make_shared<TilemapData>(*record);
            }
            // The record is copied before this, since the scene it belongs to goes with the
            // replay.
            _replay.reset();
            if (!board) return _over = true;
            Begin(std::move(*board));
            return false;
        }
        // The limit covers the whole replay: four moves allow 30 * 5 = 150 s of game time.
        if (stop || _spent >= kMoveSeconds * static_cast<float>(_played.size() + 1)) {
            // Won already, there is nothing to show; lost, nothing wins any more.
            _noWin = stop == Stop::Lost;
            return _over = true;
        }
        // Tested after a slice, so even a budget of 0 moves the replay on.
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

bool HintFinder::Step() {
    if (_over) return true;
    const auto until = std::chrono::steady_clock::now() + _stepBudget;
    if (!_search && _start) {
        Begin(std::move(*_start));
        _start.reset();
    }
    if (!_search && (Replay(until) || !_search)) return _over;
    switch (_search->Work(until)) {
        case ModelSearch::State::Searching:
            return false;
        case ModelSearch::State::Won:
            // The position in front of the player may be won already: then there is nothing to show.
            if (!_search->WinMoves().empty()) _move = _search->WinMoves().front();
            break;
        case ModelSearch::State::NoWin:
            _noWin = true;
            break;
        // No answer: neither a move nor NoWin is set.
        case ModelSearch::State::Cut:
        case ModelSearch::State::GaveUp:
            break;
    }
    return _over = true;
}

}  // namespace Quillmarch::solver
