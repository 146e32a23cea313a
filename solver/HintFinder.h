#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "presentation/HintSearch.h"
#include "solver/SimGame.h"

namespace Quillmarch::solver {

// The in-game hint's search: breadth first from the position reached by `played` with `seed`,
// a slice of one game at a time, for the first move of a shortest win. Swipes only: the hint
// shows a swipe.
class HintFinder final : public HintSearch {
public:
    // Game time one Step plays at most: a few milliseconds of work, a frame's small share.
    static constexpr float SLICE_SECONDS = 1.0f;

    HintFinder(LevelRef level, std::uint64_t seed, std::string played, int maxMoves = 8);

    bool Step() override;
    std::optional<char> NextMove() const override { return _move; }
    // Positions played so far.
    int States() const { return _states; }

private:
    void Done(Stop stop, const std::string& key);

    LevelRef _level;
    std::uint64_t _seed;
    std::string _played;
    int _maxMoves;
    std::deque<std::string> _queue{""};
    std::unordered_set<std::string> _seen;
    std::unique_ptr<SimGame> _game;
    std::string _trying;
    float _spent = 0;
    bool _over = false;
    int _states = 0;
    std::optional<char> _move;
};

}  // namespace Quillmarch::solver
