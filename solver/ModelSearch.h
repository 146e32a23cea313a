#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "rules/ApplyMove.h"
#include "solver/SimGame.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch::solver {

// Breadth-first search for a shortest win over the rules' boards, from a board that a game of
// `level` reached with `played` and `seed`. A move the rules answer exactly is played on the
// board; any other (and every wait) is played in the full game, replayed from the level's start
// with the same seed, a slice of game time at a time. Each board is gone on from once. The work
// is done in pieces (Work), so that a frame or a progress line can come in between.
class ModelSearch {
public:
    struct Settings {
        // Loaded (LoadLevel), for the games that play what the rules leave open.
        LevelRef level;
        std::uint64_t seed = 1;
        std::string played;
        // The moves tried: U, D, L, R, and . for a wait.
        std::string alphabet = "UDLR";
        int maxMoves = std::numeric_limits<int>::max();
        long maxStates = std::numeric_limits<long>::max();
        // Game time one move may take in the full game before it counts as stuck.
        float moveSeconds = 30.0f;
        // Game time a game plays between two looks at the clock.
        float sliceSeconds = 1.0f / 60.0f;
        // The level's record: where nothing moves by itself, a move the rules leave open is then
        // played from its position laid out as a level, not replayed from the level's start.
        std::shared_ptr<const TilemapData> record;
    };

    enum class State {
        Searching,
        Won,     // stopped at a win: WinMoves
        NoWin,   // every position within reach was played, and none won
        Cut,     // nothing won within maxMoves, or a position could not be read from the game
        GaveUp,  // maxStates positions were played
    };

    ModelSearch(rules::Board start, Settings settings);
    // It points into itself.
    ModelSearch(const ModelSearch&) = delete;
    ModelSearch& operator=(const ModelSearch&) = delete;

    // Searches until `until` passes or the search stops; answers where it stands.
    State Work(std::chrono::steady_clock::time_point until);
    State Current() const { return _state; }
    // The win it stopped at, after `played`.
    const std::string& WinMoves() const { return _win; }
    // Whether every move of the win was answered by the rules alone.
    bool WinExact() const { return _winExact; }
    // Goes on past the win it stopped at as if that had lost.
    void Reject();

    // Moves played so far, and the number of moves of the positions being gone on from.
    long States() const { return _states; }
    int Depth() const;
    // Sequences (after `played`) that lost in the full game with the seed: with another seed,
    // where the soldiers stand otherwise, they might not.
    const std::vector<std::string>& LostInGame() const { return _lostInGame; }
    // Some position reached in the full game could not be read for the rules (or its game not
    // be set up): the search cannot tell what follows it.
    bool Unreadable() const { return _unreadable; }

private:
    struct Node {
        rules::Board board;
        std::uint32_t parent = 0;
        char move = 0;
        int depth = 0;
        bool exact = true;
    };
    struct ByBoard {
        const std::vector<Node>* nodes;
        std::size_t operator()(std::uint32_t i) const { return (*nodes)[i].board.Hash(); }
        bool operator()(std::uint32_t a, std::uint32_t b) const { return (*nodes)[a].board == (*nodes)[b].board; }
    };
    // A move being played in the full game.
    struct InGame {
        std::uint32_t parent = 0;
        char move = 0;
        std::unique_ptr<SimGame> game;
        float spent = 0;
        // Played from the parent's position laid out as a level.
        bool restaged = false;
    };

    std::string PathTo(std::uint32_t node) const;
    // The next move of the position being gone on from.
    void Expand();
    void PlayInGame();
    // A move's outcome from `parent`: a win stops the search.
    void Reached(std::uint32_t parent, char move, const rules::Board* board, rules::Outcome outcome, bool exact);

    Settings _s;
    std::vector<Node> _nodes;
    std::unordered_set<std::uint32_t, ByBoard, ByBoard> _seen;
    std::uint32_t _at = 0;
    std::size_t _nextMove = 0;
    std::optional<InGame> _inGame;
    State _state = State::Searching;
    bool _cut = false;
    bool _unreadable = false;
    long _states = 0;
    std::string _win;
    bool _winExact = true;
    std::vector<std::string> _lostInGame;
};

// `board` laid out as a level of its own on the tiles of `level`: armies, enemies and power-ups
// where they stand, spent mines as ground. None when the game would spawn the armies in another
// order than the board lists them (which decides which of two in a line moves first).
std::optional<TilemapData> BoardRecord(const rules::Board& board, const TilemapData& level);

// The board a game that takes another move stands at, read for the rules once it is settled;
// none when it does not settle. `layout`: the level's, shared by the boards of a search.
std::optional<rules::Board> SettledBoard(SimGame& game, std::shared_ptr<const rules::Layout> layout = nullptr);

}  // namespace Quillmarch::solver
