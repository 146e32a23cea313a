#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "presentation/HintSearch.h"
#include "solver/SimGame.h"

namespace Quillmarch::solver {

// The in-game hint's search: breadth first from the position reached by `played` with `seed`,
// a slice of one game at a time, for the first move of a shortest win, as deep as the level
// needs. Swipes only: the hint shows a swipe.
class HintFinder final : public HintSearch {
public:
    // Game time of one slice: a frame's worth.
    static constexpr float SLICE_SECONDS = 1.0f / 60.0f;
    // Time of the machine one Step spends at most, beyond the slice it is in: a frame's small share.
    static constexpr std::chrono::microseconds STEP_BUDGET{4000};
    // Positions played before the search gives up without an answer.
    static constexpr int MAX_STATES = 100000;

    // `stepBudget` 0: one slice per Step.
    HintFinder(LevelRef level, std::uint64_t seed, std::string played,
               std::chrono::microseconds stepBudget = STEP_BUDGET, int maxMoves = std::numeric_limits<int>::max());

    bool Step() override;
    std::optional<char> NextMove() const override { return _move; }
    bool NoWin() const override { return _noWin; }
    // Positions played so far.
    int States() const { return _states; }

private:
    // One slice of work; true once the search is over.
    bool Slice();
    void Done(Stop stop, const std::string& key);

    LevelRef _level;
    std::uint64_t _seed;
    std::string _played;
    int _maxMoves;
    std::chrono::microseconds _stepBudget;
    std::deque<std::string> _queue{""};
    std::unordered_set<std::string> _seen;
    std::unique_ptr<SimGame> _game;
    std::string _trying;
    float _spent = 0;
    bool _over = false;
    int _states = 0;
    std::optional<char> _move;
    // Every position was played without a win; `_cut`: some were left out for the depth limit.
    bool _noWin = false;
    bool _cut = false;
};

}  // namespace Quillmarch::solver
