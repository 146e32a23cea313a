#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "presentation/HintSearch.h"
#include "rules/Board.h"
#include "solver/ModelSearch.h"
#include "solver/SimGame.h"

namespace Quillmarch::solver {

// The in-game hint's search: breadth first over the rules' boards from the position reached by
// `played` with `seed`, for the first move of a shortest win, as deep as the level needs. The
// moves the rules cannot answer exactly are played in games of its own, a slice at a time.
// Swipes only: the hint shows a swipe.
class HintFinder final : public HintSearch {
public:
    // Time of the machine one Step spends at most, beyond the slice it is in: a frame's small share.
    static constexpr std::chrono::microseconds STEP_BUDGET{4000};
    // Positions played before the search gives up without an answer.
    static constexpr long MAX_STATES = 2000000;

    // `board`: the position as it stands, when it could be read; none: the search first replays
    // `played` to reach it. `stepBudget` 0: one piece of work per Step.
    HintFinder(LevelRef level, std::uint64_t seed, std::string played, std::optional<rules::Board> board = std::nullopt,
               std::chrono::microseconds stepBudget = STEP_BUDGET, int maxMoves = std::numeric_limits<int>::max());
    // The record of the level being played: the moves the rules leave open are then played from
    // their position laid out as a level, where nothing moves by itself.
    void SetRecord(std::shared_ptr<const TilemapData> record) { _record = std::move(record); }

    bool Step() override;
    std::optional<char> NextMove() const override { return _move; }
    bool NoWin() const override { return _noWin; }
    // Positions played so far.
    long States() const { return _search ? _search->States() : 0; }

private:
    // Replays the player's moves a slice at a time, until the board to start from stands.
    bool Replay(std::chrono::steady_clock::time_point until);
    void Begin(rules::Board board);

    LevelRef _level;
    std::uint64_t _seed;
    std::string _played;
    std::chrono::microseconds _stepBudget;
    int _maxMoves;
    std::shared_ptr<const TilemapData> _record;
    std::unique_ptr<SimGame> _replay;
    float _spent = 0;
    // The board given to start from, until the first Step.
    std::optional<rules::Board> _start;
    std::unique_ptr<ModelSearch> _search;
    bool _over = false;
    std::optional<char> _move;
    bool _noWin = false;
};

}  // namespace Quillmarch::solver
