/*
 * Searches breadth first for a shortest winning sequence, playing moves on a model of the rules
 * and falling back to the real game where the model is not exact. Work takes one small step at a
 * time: it advances a running game by a slice, or has Expand try the next letter on the next
 * position. Both ways end in Reached, which records a win or a loss or stores a new position.
 * Positions lie in `_nodes` in order of depth, each with its parent and move, so a path can be
 * read back from any of them.
 */
#include "solver/ModelSearch.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "sim/BoardPosition.h"
#include "sim/ModelBoard.h"
#include "solver/Restage.h"

namespace Quillmarch::solver {

std::optional<rules::Board> SettledBoard(SimGame& game, std::shared_ptr<const rules::Layout> layout) {
    // The game takes a swipe again a moment before the last army dropped out of a battle.
    if (!game.Game().StepUntilSettled(SimGame::DECISION_SECONDS)) return std::nullopt;
    const engine::Scene* scene = game.Game().Engine().scenes().current();
    return scene ? sim::ModelBoard(*scene, std::move(layout)) : std::nullopt;
}

// Writes the board's present objects and spent mines into a copy of the level. Armies must stand
// in strictly rising cell order, since the record holds no other order for them; otherwise there
// is no record.
std::optional<TilemapData> BoardRecord(const rules::Board& board, const TilemapData& level) {
    for (std::size_t i = 1; i < board.armies.size(); ++i) {
        if (board.armies[i - 1].cell.Index() >= board.armies[i].cell.Index()) return std::nullopt;
    }
    std::array<std::optional<TileObjectData>, rules::kCells> objects{};
    for (const rules::Army& a : board.armies)
        objects[static_cast<std::size_t>(a.cell.Index())] = {TileObjectType::Player, a.soldiers};
    for (const rules::Army& e : board.enemies)
        objects[static_cast<std::size_t>(e.cell.Index())] = {TileObjectType::Enemy, e.soldiers};
    for (const rules::PowerUp& p : board.powerUps) {
        objects[static_cast<std::size_t>(p.cell.Index())] = p.kind == rules::PowerKind::Double
                                                                ? TileObjectData{TileObjectType::Double, 0}
                                                                : TileObjectData{TileObjectType::Add, p.add};
    }
    TilemapData out = level;
    std::bitset<rules::kCells> placed;
    for (TileData& t : out.tiles) {
        if (!rules::Inside(t.x, t.y)) continue;
        // The same column-first number as the cells' Index, which `objects` and `spentMines` are
        // looked up by.
        const auto i = static_cast<std::size_t>(t.x * rules::kHeight + t.y);
        // The first record of a cell is the one that counts.
        if (placed[i]) continue;
        placed[i] = true;
        // A cell without an object is emptied, so what the level placed there at first does not
        // come back.
        t.tileObjectData = objects[i].value_or(TileObjectData{});
        if (t.tileTypeData.tileType == TileType::Minefield && board.spentMines[i]) {
            t.tileTypeData.tileType = TileType::Tile;
            t.tileTypeData.tileValue = 0;
        }
    }
    return out;
}

// `_seen` holds node numbers and compares the boards behind them, so a node must be in `_nodes`
// before its number is inserted. A start already won or lost is decided here and stores no node.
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
    // Node 0 is the start and has no move, so its path is empty; the letters come last move first
    // and are reversed below.
    for (; node != 0; node = _nodes[node].parent) path.push_back(_nodes[node].move);
    std::reverse(path.begin(), path.end());
    return path;
}

// Takes back a win so that the next Work goes on with the letter after it. After a start that was
// already won there are no nodes, and the search then ends with NoWin.
void ModelSearch::Reject() {
    if (_state == State::Won) _state = State::Searching;
}

ModelSearch::State ModelSearch::Work(std::chrono::steady_clock::time_point until) {
    while (_state == State::Searching) {
        // A running game comes before the checks below, because its result may still add a
        // position to expand.
        if (_inGame) {
            PlayInGame();
        } else if (_at >= _nodes.size()) {
            // Running out of positions proves that no win exists only if no move was cut off by
            // the depth limit and none was left unread.
            _state = _cut || _unreadable ? State::Cut : State::NoWin;
        } else if (_states >= _s.maxStates) {
            _state = State::GaveUp;
        } else {
            Expand();
        }
        // Looked at after the step, so even a call whose time is already up makes progress.
        if (std::chrono::steady_clock::now() >= until) break;
    }
    return _state;
}

void ModelSearch::Expand() {
    const std::uint32_t at = _at;
    const char letter = _s.alphabet[_nextMove];
    // Moves on before the letter is played, so each early return below leaves the search at its
    // next letter.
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
    std::optional<TilemapData> record;
    // A restaged record saves replaying the whole path, but it holds no present place for moving
    // hazards, so levels with those are replayed, as are waits.
    if (_s.record && letter != sim::HeadlessGame::WAIT_TOKEN && !_nodes[at].board.layout->HasMovingHazards()) {
        record = BoardRecord(_nodes[at].board, *_s.record);
    }
    // Restaged, the game plays just this letter; otherwise it plays everything from the start:
    // path "UR" and letter 'D' give "URD" after the moves already played.
    auto game = record ? std::make_unique<SimGame>(PositionLevel(_s.level, *record), _s.seed, std::string(1, letter))
                       : std::make_unique<SimGame>(_s.level, _s.seed, _s.played + PathTo(at) + letter);
    std::string problem;
    if (!game->Start(problem)) {
        _unreadable = true;
        return;
    }
    _inGame = InGame{at, letter, std::move(game), 0, record.has_value()};
}

void ModelSearch::PlayInGame() {
    InGame& in = *_inGame;
    const std::optional<Stop> stop = in.game->Advance(_s.sliceSeconds);
    in.spent += _s.sliceSeconds;
    // One move's time more than the game has to play: with 3 moves played before and a parent at
    // depth 2, the replay has 3 + 2 + 1 = 6 moves and gets the time of 7. A restaged game plays 1
    // and gets 2.
    const float allowed =
        _s.moveSeconds * static_cast<float>(in.restaged ? 2 : _s.played.size() + _nodes[in.parent].depth + 2);
    if (!stop && in.spent < allowed) return;
    InGame done = std::move(*_inGame);
    _inGame.reset();
    // A game that used up its time without a stop counts as stuck.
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
    // A restaged position has its spent mines as ground.
    if (board && done.restaged) board->spentMines |= _nodes[done.parent].board.spentMines;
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
    // One move settled in the game makes every position after it inexact as well.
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
    // Only a game still going gets here, so `board` must not be null then. The node goes in first
    // because `_seen` looks it up by number, and comes out again if the board is known, which
    // keeps the path found earlier and no longer.
    _nodes.push_back({*board, parent, move, _nodes[parent].depth + 1, exact});
    if (!_seen.insert(static_cast<std::uint32_t>(_nodes.size() - 1)).second) _nodes.pop_back();
}

}  // namespace Quillmarch::solver
