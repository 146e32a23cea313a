#include "solver/HintFinder.h"

namespace Quillmarch::solver {

namespace {

constexpr const char* kSwipes = "UDLR";
// Game time a sequence may take beyond its moves before it counts as stuck.
constexpr float kMoveSeconds = 30.0f;

}  // namespace

HintFinder::HintFinder(LevelRef level, std::uint64_t seed, std::string played, std::chrono::microseconds stepBudget,
                       int maxMoves)
    : _level(std::move(level)), _seed(seed), _played(std::move(played)), _maxMoves(maxMoves), _stepBudget(stepBudget) {}

bool HintFinder::Step() {
    const auto until = std::chrono::steady_clock::now() + _stepBudget;
    while (!Slice()) {
        if (std::chrono::steady_clock::now() >= until) return false;
    }
    return true;
}

bool HintFinder::Slice() {
    if (_over) return true;
    if (!_game) {
        if (_queue.empty() || _states >= MAX_STATES) {
            _noWin = _queue.empty() && !_cut;
            _over = true;
            return true;
        }
        _trying = std::move(_queue.front());
        _queue.pop_front();
        _game = std::make_unique<SimGame>(_level, _seed, _played + _trying);
        _spent = 0;
        std::string problem;
        if (!_game->Start(problem)) _over = true;
        return _over;
    }
    const std::optional<Stop> stop = _game->Advance(SLICE_SECONDS);
    _spent += SLICE_SECONDS;
    if (!stop && _spent < kMoveSeconds * static_cast<float>(_played.size() + _trying.size() + 1)) return false;
    const std::string key = stop == Stop::Ready ? _game->Key() : std::string();
    _game.reset();
    Done(stop.value_or(Stop::Stuck), key);
    return _over;
}

void HintFinder::Done(Stop stop, const std::string& key) {
    ++_states;
    if (stop == Stop::Won) {
        // The position in front of the player may be won already: then there is nothing to show.
        if (!_trying.empty()) _move = _trying.front();
        _over = true;
        return;
    }
    if (stop != Stop::Ready || !_seen.insert(key).second) return;
    if (static_cast<int>(_trying.size()) >= _maxMoves) {
        _cut = true;
        return;
    }
    for (const char* m = kSwipes; *m; ++m) _queue.push_back(_trying + *m);
}

}  // namespace Quillmarch::solver
