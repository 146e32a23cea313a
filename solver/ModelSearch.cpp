#include "solver/ModelSearch.h"

#include <algorithm>

#include "sim/BoardPosition.h"
#include "sim/ModelBoard.h"

namespace Quillmarch::solver {

std::optional<rules::Board> SettledBoard(SimGame& game, std::shared_ptr<const rules::Layout> layout) {
    // The game takes a swipe again a moment before the last army dropped out of a battle.
    if (!game.Game().StepUntilSettled(SimGame::DECISION_SECONDS)) return std::nullopt;
    const engine::Scene* scene = game.Game().Engine().scenes().current();
    return scene ? sim::ModelBoard(*scene, std::move(layout)) : std::nullopt;
}

ModelSearch::ModelSearch(rules::Board start, Settings settings)
    : _s(std::move(settings)), _seen(1024, ByBoard{&_nodes}, ByBoard{&_nodes}) {
    const rules::Outcome outcome = rules::OutcomeOf(start);
    if (outcome == rules::Outcome::Won) {
        _state = State::Won;
        return;
    }
    if (outcome == rules::Outcome::Lost) {
        _state = State::NoWin;
        return;
    }
    _nodes.push_back({std::move(start), 0, 0, 0, true});
    _seen.insert(0);
}

int ModelSearch::Depth() const { return _at < _nodes.size() ? _nodes[_at].depth + 1 : 0; }

std::string ModelSearch::PathTo(std::uint32_t node) const {
    std::string path;
    for (; node != 0; node = _nodes[node].parent) path.push_back(_nodes[node].move);
    std::reverse(path.begin(), path.end());
    return path;
}

void ModelSearch::Reject() {
    if (_state == State::Won) _state = State::Searching;
}

ModelSearch::State ModelSearch::Work(std::chrono::steady_clock::time_point until) {
    while (_state == State::Searching) {
        if (_inGame) {
            PlayInGame();
        } else if (_at >= _nodes.size()) {
            _state = _cut || _unreadable ? State::Cut : State::NoWin;
        } else if (_states >= _s.maxStates) {
            _state = State::GaveUp;
        } else {
            Expand();
        }
        if (std::chrono::steady_clock::now() >= until) break;
    }
    return _state;
}

void ModelSearch::Expand() {
    const std::uint32_t at = _at;
    const char letter = _s.alphabet[_nextMove];
    if (++_nextMove >= _s.alphabet.size()) {
        _nextMove = 0;
        ++_at;
    }
    if (_nodes[at].depth >= _s.maxMoves) {
        _cut = true;
        return;
    }
    if (const std::optional<rules::Move> move = rules::MoveFromLetter(letter)) {
        const rules::MoveResult result = rules::ApplyMove(_nodes[at].board, *move);
        if (result.exact) {
            if (!result.settles && result.outcome == rules::Outcome::Going) {
                ++_states;  // relaunched for ever: no position to go on from
                return;
            }
            Reached(at, letter, &result.board, result.outcome, true);
            return;
        }
    }
    auto game = std::make_unique<SimGame>(_s.level, _s.seed, _s.played + PathTo(at) + letter);
    std::string problem;
    if (!game->Start(problem)) {
        _unreadable = true;
        return;
    }
    _inGame = InGame{at, letter, std::move(game), 0};
}

void ModelSearch::PlayInGame() {
    InGame& in = *_inGame;
    const std::optional<Stop> stop = in.game->Advance(_s.sliceSeconds);
    in.spent += _s.sliceSeconds;
    const float allowed = _s.moveSeconds * static_cast<float>(_s.played.size() + _nodes[in.parent].depth + 2);
    if (!stop && in.spent < allowed) return;
    InGame done = std::move(*_inGame);
    _inGame.reset();
    switch (stop.value_or(Stop::Stuck)) {
        case Stop::Won:
            Reached(done.parent, done.move, nullptr, rules::Outcome::Won, false);
            return;
        case Stop::Lost:
            Reached(done.parent, done.move, nullptr, rules::Outcome::Lost, false);
            return;
        case Stop::Stuck:
            ++_states;
            return;
        case Stop::Ready:
            break;
    }
    std::optional<rules::Board> board = SettledBoard(*done.game, _nodes[0].board.layout);
    if (!board) {
        // A position the rules cannot hold: what follows it is not known.
        ++_states;
        _unreadable = true;
        return;
    }
    Reached(done.parent, done.move, &*board, rules::OutcomeOf(*board), false);
}

void ModelSearch::Reached(std::uint32_t parent, char move, const rules::Board* board, rules::Outcome outcome,
                          bool exact) {
    ++_states;
    exact = exact && _nodes[parent].exact;
    if (outcome == rules::Outcome::Won) {
        _win = PathTo(parent) + move;
        _winExact = exact;
        _state = State::Won;
        return;
    }
    if (outcome == rules::Outcome::Lost) {
        if (!exact) _lostInGame.push_back(PathTo(parent) + move);
        return;
    }
    _nodes.push_back({*board, parent, move, _nodes[parent].depth + 1, exact});
    if (!_seen.insert(static_cast<std::uint32_t>(_nodes.size() - 1)).second) _nodes.pop_back();
}

}  // namespace Quillmarch::solver
